/*
 * Implements the file search dialog. The constructor builds the filter box, result list, folder
 * tree and buttons. Search copies the masks and start folder and runs WalkFolder on a worker
 * thread, which posts the found names back to the interface thread in batches. Each search takes a
 * new generation number, so batches and Finished calls queued by an earlier search are ignored.
 * `stop_` is the atomic flag the walk polls; Stop and the destructor set it and join the thread.
 * Choose hides the dialog and hands the selected path to OnFileChosen.
 */
#include "utility/UnitFileSearch.h"
#include "common/UnitLanguage.h"
#include "common/widgets/UnitDialogParts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTreeView>
#include <QTreeWidget>

namespace mlb {

void WalkFolder(const QString& folder, const QStringList& masks, const std::atomic<bool>& stop,
                const std::function<void(const QString&, const QString&)>& match) {
  // Each mask is trimmed and turned into a case-insensitive wildcard pattern, so " *.avi" matches
  // "CLIP.AVI".
  std::vector<QRegularExpression> patterns;
  for (const QString& m : masks)
    patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(m.trimmed()),
                          QRegularExpression::CaseInsensitiveOption);
  // Depth first, without recursion; links to folders are not entered.
  std::vector<QString> pending{folder};
  // `stop` is tested per folder here and per entry below, so a stop ends the walk within one
  // directory listing.
  while (!pending.empty() && !stop) {
    const QString dir = pending.back();
    pending.pop_back();
    const QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Name | QDir::IgnoreCase);
    // Subfolders are gathered first and pushed in reverse, so the stack's back is the first by
    // name: A, B, C are pushed as C, B, A and A is walked next.
    std::vector<QString> subfolders;
    for (const QFileInfo& e : entries) {
      if (stop) return;
      if (e.isDir()) {
        if (!e.isSymLink()) subfolders.push_back(e.absoluteFilePath());
        continue;
      }
      // The break reports a file once, even when several masks match it.
      for (const QRegularExpression& p : patterns)
        if (p.match(e.fileName()).hasMatch()) {
          match(e.absolutePath(), e.fileName());
          break;
        }
    }
    pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
  }
}

TFileSearch::TFileSearch(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FileSearch"));
  setWindowTitle(Tr("Vyhledat soubor"));
  SetDialogFont(this);
  resize(760, 380);
  auto* grid = new QGridLayout(this);
  filter_ = new QComboBox(this);
  grid->addWidget(filter_, 0, 0);
  list_ = new QTreeWidget(this);
  list_->setColumnCount(2);
  list_->setHeaderLabels({Tr("Název"), Tr("Ve složce")});
  list_->setColumnWidth(0, 125);
  list_->setColumnWidth(1, 400);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->addWidget(list_, 1, 0, 2, 1);
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView(this);
  tree_->setModel(folders_);
  // Only the name column of the file system model is shown.
  for (int c = 1; c < folders_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  tree_->setMinimumWidth(200);
  grid->addWidget(tree_, 0, 1, 3, 1);
  // Picking a folder in the tree makes it the start folder; SetStartFolder blocks these signals
  // when it moves the tree itself, so the two do not call each other in a loop.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { SetStartFolder(folders_->filePath(i)); });
  auto* row = new QHBoxLayout;
  busy_ = new QProgressBar(this);
  busy_->setRange(0, 0);  // moving while a search runs
  busy_->setMaximumWidth(120);
  busy_->hide();
  search_ = new QPushButton(Tr("Vyhledat"), this);
  stopButton_ = new QPushButton(Tr("Zastavit"), this);
  open_ = new QPushButton(Tr("Otevřít"), this);
  row->addWidget(busy_);
  row->addStretch(1);
  row->addWidget(search_);
  row->addWidget(stopButton_);
  row->addWidget(open_);
  grid->addLayout(row, 3, 0, 1, 2);
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  grid->addWidget(status_, 4, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  connect(search_, &QPushButton::clicked, this, [this] { Search(); });
  connect(stopButton_, &QPushButton::clicked, this, [this] { Stop(); });
  connect(open_, &QPushButton::clicked, this, [this] { Choose(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
  SetFilter(
      Tr("Videosoubor (*.avi,*.mpg,*.mpeg,*.wmv,*.mov)|*.avi;*.mpg;*.mpeg;*.wmv;"
         "*.mov|Soubor Motilab (*.mlb)|*.mlb"));
  // No folder chosen: the user's home (the whole disk would take ages).
  SetStartFolder(QDir::homePath());
  RefreshButtons();
}

// The worker reads `stop_` through `this`, so it is stopped and joined before the dialog's members
// are destroyed.
TFileSearch::~TFileSearch() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void TFileSearch::SetFilter(const QString& filter) {
  filter_->clear();
  masks_.clear();
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Parts alternate description and mask list, so "A|*.a|B|*.b" gives two entries; a trailing
  // description with no mask after it is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    filter_->addItem(parts[i]);
    masks_ << parts[i + 1];
  }
}

void TFileSearch::SetStartFolder(const QString& folder) {
  start_ = folder;
  // The tree shows the folder, opened down to it.
  const QModelIndex at = folders_->index(folder);
  // With no valid model index for the folder, `start_` and the status still change but the tree is
  // left as it is.
  if (at.isValid() && tree_->currentIndex() != at) {
    // Without the blocker, setCurrentIndex would emit currentChanged and call SetStartFolder
    // again.
    const QSignalBlocker block(tree_->selectionModel());
    tree_->setCurrentIndex(at);
    tree_->scrollTo(at);
    tree_->expand(at);
  }
  status_->setText(Tr("Prohledávat: %1").arg(QDir::toNativeSeparators(folder)));
}

QString TFileSearch::StatusText() const {
  return status_->text();
}

void TFileSearch::Search() {
  if (running_) return;
  // Assigning to a std::thread that is still joinable terminates the program, so any earlier
  // worker is joined before `worker_` is replaced below.
  Stop();
  // value() gives an empty string when no filter entry is selected.
  const QStringList masks = masks_.value(filter_->currentIndex()).split(QLatin1Char(';'));
  list_->clear();
  running_ = true;
  stop_ = false;
  const int generation = ++generation_;
  status_->setText(Tr("Počet nalezených souborů: %1").arg(0));
  busy_->show();
  RefreshButtons();
  // `self` becomes null if the dialog is destroyed, which the queued lambdas check; the start
  // folder is copied so the worker never reads `start_` while the interface thread may change it.
  QPointer<TFileSearch> self(this);
  const QString start = start_;
  worker_ = std::thread([this, self, masks, start, generation] {
    // Matches reach the list on the interface thread, in small batches.
    auto batch = std::make_shared<QList<QStringList>>();
    // The batch is moved out and replaced, so the queued lambda owns its items while the worker
    // fills a fresh list.
    const auto flush = [&] {
      if (batch->isEmpty()) return;
      auto items = std::move(*batch);
      batch = std::make_shared<QList<QStringList>>();
      QMetaObject::invokeMethod(
          this,
          [self, items, generation] {
            // A batch is dropped when the dialog is gone or a Reset or a newer search has raised
            // `generation_`.
            if (!self || generation != self->generation_) return;
            for (const QStringList& it : items)
              self->list_->addTopLevelItem(new QTreeWidgetItem(it));
            self->status_->setText(
                Tr("Počet nalezených souborů: %1").arg(self->list_->topLevelItemCount()));
          },
          Qt::QueuedConnection);
    };
    WalkFolder(start, masks, stop_, [&](const QString& folder, const QString& name) {
      batch->push_back({name, QDir::toNativeSeparators(folder)});
      // Fifty matches per batch keep the number of queued calls down on large folders.
      if (batch->size() >= 50) flush();
    });
    flush();
    // Finished is queued after the last batch, so it runs once every result is in the list.
    QMetaObject::invokeMethod(
        this,
        [self, generation] {
          if (self) self->Finished(generation);
        },
        Qt::QueuedConnection);
  });
}

void TFileSearch::Finished(int generation) {
  // A stale generation is ignored; otherwise the worker, which has just posted this call, is
  // joined.
  if (generation != generation_) return;
  if (worker_.joinable()) worker_.join();
  running_ = false;
  busy_->hide();
  RefreshButtons();
  list_->header()->setSectionsClickable(true);
  // Column sorting is turned on once the walk has ended.
  list_->setSortingEnabled(true);
  if (isVisible()) list_->setFocus();
  // The first result becomes current so that Open and Enter have a file to hand over.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
}

void TFileSearch::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void TFileSearch::Reset() {
  Stop();
  // Raising the generation drops any batch or Finished call still queued from the stopped walk.
  ++generation_;
  running_ = false;
  busy_->hide();
  list_->clear();
  RefreshButtons();
}

void TFileSearch::RefreshButtons() {
  search_->setEnabled(!running_);
  stopButton_->setEnabled(running_);
  open_->setEnabled(!running_ && list_->topLevelItemCount() > 0);
}

QString TFileSearch::ChosenFile() const {
  const QTreeWidgetItem* item = list_->currentItem();
  // A current item that is not selected counts as no choice.
  if (!item || !item->isSelected()) return QString();
  // The folder column holds native separators; it is converted back and joined with the name
  // column.
  return QDir(QDir::fromNativeSeparators(item->text(1))).filePath(item->text(0));
}

void TFileSearch::Choose() {
  // The dialog hides even when nothing is selected; then no file is handed over.
  hide();
  const QString file = ChosenFile();
  if (!file.isEmpty() && OnFileChosen) OnFileChosen(file);
}

}  // namespace mlb
