/*
 * Builds the writing options window as pages of a tab widget and keeps its choices in members
 * between showings. Prepare runs before each showing. It sets the kind, counts and rate and
 * rebuilds the tabs for that kind. On the first video kind it also applies the saved framework and
 * codec through the choices callbacks. The Dimensions page mirrors a TDimensions value: each
 * widget signal changes dims_, then RefreshDimensions writes dims_ back into every box. The
 * updating_ flag keeps those writes from re-entering the handlers. Codec and framework lists are
 * refilled from the callbacks as pages change.
 */
#include "editing/widgets/UnitBoiteRecordMontage.h"
#include "common/UnitLanguage.h"
#include "common/widgets/UnitDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mlb {

namespace {

// The picture of the chosen change: the frame's outline and, over it, the
// part written (cropped) or the written size (resized), to scale.
class TChangePicture : public QWidget {
 public:
  // Holds a reference to the dialog's dims_, so it must not outlive the dialog. It repaints when
  // RefreshDimensions calls update.
  TChangePicture(const TDimensions& dims, QWidget* parent) : QWidget(parent), dims_(dims) {
    setMinimumSize(150, 110);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (dims_.W() <= 0 || dims_.H() <= 0) return;
    const bool crop = dims_.Ticked() && dims_.Crop();
    // The scale covers the larger of source and output, so an enlarged resize still fits. When
    // cropping, the source bounds everything.
    const double outW = crop ? dims_.W() : std::max(dims_.W(), dims_.Width());
    const double outH = crop ? dims_.H() : std::max(dims_.H(), dims_.Height());
    // Example: source 320×240 resized to 640×480 in the 130×100 widget gives s = min(120/640,
    // 90/480) = 0.1875. The grey frame is then 60×45 and the red box 120×90.
    const double s = std::min((width() - 10) / outW, (height() - 10) / outH);
    const QRectF frame(5, 5, dims_.W() * s, dims_.H() * s);
    p.fillRect(frame, QColor(200, 200, 200));
    p.setPen(Qt::black);
    p.drawRect(frame);
    // With changes off, only the grey source frame is drawn, with no red outline.
    if (!dims_.Ticked()) return;
    p.setPen(QPen(Qt::red, 2));
    // A crop draws the kept part at its offset. A resize draws the output size from the top-left
    // corner.
    const QRect part = crop ? QRect(dims_.Left(), dims_.Top(), dims_.Width(), dims_.Height())
                            : QRect(0, 0, dims_.Width(), dims_.Height());
    p.drawRect(QRectF(5 + part.x() * s, 5 + part.y() * s, part.width() * s, part.height() * s));
  }

 private:
  const TDimensions& dims_;
};

}  // namespace

TBoiteRecordMontage::TBoiteRecordMontage(TRecordChoices choices, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  setFixedSize(487, 391);
  SetDialogFont(this);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  layout->addWidget(tabs_);

  // "Souhrn"
  summaryPage_ = new QWidget;
  auto* sl = new QVBoxLayout(summaryPage_);
  summary_ = TextPanel({}, summaryPage_);
  sl->addWidget(summary_);

  // "Komprese"
  codecPage_ = new QWidget;
  auto* cl = new QVBoxLayout(codecPage_);
  cl->addWidget(new QLabel(Tr("Kodek komprese : "), codecPage_));
  auto* row = new QHBoxLayout;
  codecs_ = new QComboBox(codecPage_);
  configure_ = new QPushButton(Tr("Konfigurovat"), codecPage_);
  row->addWidget(codecs_, 1);
  row->addWidget(configure_);
  cl->addLayout(row);
  cl->addWidget(TextPanel(CodecAdvice(), codecPage_));
  // Item 0 is "no compression", so item i is codec i - 1 and item 0 passes -1. The configure
  // button then follows what the newly selected codec allows.
  connect(codecs_, &QComboBox::activated, this, [this](int i) {
    if (choices_.selectCodec) choices_.selectCodec(i - 1);
    configure_->setEnabled(choices_.canConfigure && choices_.canConfigure());
  });
  connect(configure_, &QPushButton::clicked, this, [this] {
    if (choices_.configureCodec) choices_.configureCodec(this);
  });

  // "Dimensions"
  dimensionsPage_ = new QWidget;
  auto* dl = new QGridLayout(dimensionsPage_);
  change_ = new QCheckBox(Tr("Změnit obrázky"), dimensionsPage_);
  resize_ = new QRadioButton(Tr("Změnit velikost"), dimensionsPage_);
  crop_ = new QRadioButton(Tr("Změnit rámy"), dimensionsPage_);
  // Resize starts selected, matching dims_, whose crop flag starts false.
  resize_->setChecked(true);
  width_ = new QSpinBox(dimensionsPage_);
  height_ = new QSpinBox(dimensionsPage_);
  for (QSpinBox* b : {width_, height_}) {
    // Sizes change only by stepping, two pixels at a time, since the text is read-only. Keyboard
    // tracking off limits valueChanged to finished values.
    b->setSingleStep(2);
    b->setKeyboardTracking(false);
    b->findChild<QLineEdit*>()->setReadOnly(true);
  }
  dl->addWidget(change_, 0, 0, 1, 2);
  dl->addWidget(resize_, 1, 0);
  dl->addWidget(crop_, 1, 1);
  dl->addWidget(new QLabel(Tr("Šířka obrazu v pixelech"), dimensionsPage_), 2, 0);
  dl->addWidget(width_, 2, 1);
  dl->addWidget(new QLabel(Tr("Výška obrazu v pixelech"), dimensionsPage_), 3, 0);
  dl->addWidget(height_, 3, 1);
  cropPanel_ = new QWidget(dimensionsPage_);
  auto* crl = new QGridLayout(cropPanel_);
  crl->setContentsMargins(0, 0, 0, 0);
  // cropBox_ is ordered left, right, top, bottom, which matches SetCropCount's side numbers. The
  // grid places top on the first row, left and right on the second, and bottom on the last.
  for (QSpinBox*& b : cropBox_) b = new QSpinBox(cropPanel_);
  crl->addWidget(new QLabel(Tr("pixely k ořezu nahoře obrázku"), cropPanel_), 0, 0, 1, 2);
  crl->addWidget(cropBox_[2], 0, 2);
  crl->addWidget(new QLabel(Tr("pixely k ořezu nalevo nebo napravo"), cropPanel_), 1, 0);
  crl->addWidget(cropBox_[0], 1, 1);
  crl->addWidget(cropBox_[1], 1, 2);
  crl->addWidget(new QLabel(Tr("pixely k ořezu dole"), cropPanel_), 2, 0, 1, 2);
  crl->addWidget(cropBox_[3], 2, 2);
  crl->setColumnStretch(0, 1);
  dl->addWidget(cropPanel_, 4, 0, 1, 3);
  picture_ = new TChangePicture(dims_, dimensionsPage_);
  picture_->setFixedSize(130, 100);
  dl->addWidget(picture_, 0, 2, 4, 1, Qt::AlignTop | Qt::AlignRight);
  dl->setColumnStretch(0, 1);
  sizeNote_ = new QLabel(Tr("Některé kodeky omezují rozměry obrázků.\n\nŠířka a výška "
                            "obrázků musí být často násobkem 4."),
                         dimensionsPage_);
  sizeNote_->setWordWrap(true);
  dl->addWidget(sizeNote_, 5, 0, 1, 3);
  dl->setRowStretch(6, 1);
  // Reads both mode widgets into dims_ on any click. Because SetTicked and SetCrop each reset the
  // size and counts, switching mode discards earlier edits.
  auto click = [this] {
    if (updating_) return;
    dims_.SetTicked(change_->isChecked());
    dims_.SetCrop(crop_->isChecked());
    RefreshDimensions();
  };
  connect(change_, &QCheckBox::clicked, this, click);
  connect(resize_, &QRadioButton::clicked, this, click);
  connect(crop_, &QRadioButton::clicked, this, click);
  connect(width_, &QSpinBox::valueChanged, this, [this](int v) {
    if (updating_) return;
    // dims_ clamps the value or ignores it outside resize mode. RefreshDimensions then writes back
    // the value it kept.
    dims_.SetWidth(v);
    RefreshDimensions();
  });
  connect(height_, &QSpinBox::valueChanged, this, [this](int v) {
    if (updating_) return;
    dims_.SetHeight(v);
    RefreshDimensions();
  });
  // side is captured by value, so each box passes its own index.
  for (int side = 0; side < 4; ++side)
    connect(cropBox_[side], &QSpinBox::valueChanged, this,
            [this, side](int v) { SetCropCount(side, v); });

  // "Parametry"
  parametersPage_ = new QWidget;
  auto* pl = new QVBoxLayout(parametersPage_);
  blanks_ = new TWrapCheckBox(Tr("Vložit prázdné snímky do nového videa na místo "
                                 "snímků chybějících ve střihu"),
                              parametersPage_);
  pl->addWidget(blanks_);
  ratePanel_ = new QWidget(parametersPage_);
  auto* rl = new QHBoxLayout(ratePanel_);
  rl->setContentsMargins(0, 0, 0, 0);
  rateBox_ = new QCheckBox(Tr("Změnit počet obrázků za sekundu"), ratePanel_);
  rateText_ = new QLineEdit(ratePanel_);
  // The rate cannot be typed. A click or key on the field opens askRate through eventFilter.
  rateText_->setReadOnly(true);
  rateText_->setMaxLength(7);
  rateText_->setFixedWidth(70);
  rateText_->installEventFilter(this);
  rl->addWidget(rateBox_);
  rl->addWidget(rateText_);
  rl->addWidget(new QLabel(Tr("obrázků za sekundu"), ratePanel_));
  rl->addStretch(1);
  pl->addWidget(ratePanel_);
  // Unticking returns to the rate given to Prepare. Ticking keeps the current rate until
  // ChooseRate changes it.
  connect(rateBox_, &QCheckBox::toggled, this, [this](bool on) {
    rateText_->setEnabled(on);
    if (!on) rate_ = defaultRate_;
    rateText_->setText(choices_.formatRate ? choices_.formatRate(rate_) : QString::number(rate_));
  });
  pl->addSpacing(8);
  frameworkBox_ = new QCheckBox(Tr("Změnit framework"), parametersPage_);
  frameworks_ = new QComboBox(parametersPage_);
  frameworks_->setEnabled(false);
  pl->addWidget(frameworkBox_);
  pl->addWidget(frameworks_);
  pl->addWidget(
      TextPanel({Tr("Motilab vybere framework (VFW, DS ou FFMpeg)."), QString(),
                 Tr("Změna framework vyžaduje :"), Tr("    volbu jiného kodeku"),
                 Tr("    rozdíl v kvalitě videa"), QStringLiteral(" "),
                 Tr("Abyste využili framework FFMpeg, složka « MlbDll » a soubor « Motilab.exe » "
                    "musí být umístěny ve stejné složce.")},
                parametersPage_));
  connect(frameworkBox_, &QCheckBox::toggled, frameworks_, &QComboBox::setEnabled);
  // The combo's position is passed as the framework number, as with frameworkNames.
  connect(frameworks_, &QComboBox::activated, this, [this](int i) {
    if (choices_.setFramework) choices_.setFramework(i);
  });

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(Tr("Zrušit"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(tabs_, &QTabWidget::currentChanged, this, &TBoiteRecordMontage::TabChanged);
}

void TBoiteRecordMontage::VideoOpened(int w, int h) {
  // A new video resets the output to its source size with changes off. The crop flag in dims_ is
  // left as it was.
  dims_.SetSource(w, h);
  updating_ = true;
  change_->setChecked(false);
  updating_ = false;
  dims_.SetTicked(false);
  RefreshDimensions();
}

void TBoiteRecordMontage::Prepare(TRecordKind kind, int w, int h, int kept, int keptAndMissing,
                                  int pictures, double rate, const QString& savedFramework,
                                  const QString& savedCodec) {
  kind_ = kind;
  // Only a new source size resets dims_, so size and crop edits survive between showings of the
  // same video. The mode is then re-read from the widgets.
  if (w != dims_.W() || h != dims_.H()) {
    dims_.SetSource(w, h);
    dims_.SetTicked(change_->isChecked());
    dims_.SetCrop(crop_->isChecked());
  }
  kept_ = kept;
  keptAndMissing_ = keptAndMissing;
  pictures_ = pictures;
  rate_ = defaultRate_ = rate;
  static const char* const captions[] = {
      QT_TRANSLATE_NOOP("Motilab", "Uložit střih do videosouboru"),
      QT_TRANSLATE_NOOP("Motilab", "Rozložit video na obrazové soubory"),
      QT_TRANSLATE_NOOP("Motilab", "Vytvořit video z obrazových souborů")};
  // captions follows the enum order, so the kind indexes it directly.
  setWindowTitle(Tr(captions[kind]));
  updating_ = true;
  // clear removes the tabs without deleting the page widgets, so the same pages are added again
  // for each kind. While updating_ is set, the currentChanged signals from this rebuild are
  // ignored by TabChanged.
  tabs_->clear();
  tabs_->addTab(summaryPage_, Tr("Souhrn"));
  // Writing images needs no codec or parameters pages. Building a video from images needs no
  // dimensions page.
  if (kind != rkVideoToImages) tabs_->addTab(codecPage_, Tr("Komprese"));
  if (kind != rkImagesToVideo) tabs_->addTab(dimensionsPage_, QStringLiteral("Dimensions"));
  if (kind != rkVideoToImages) tabs_->addTab(parametersPage_, Tr("Parametry"));
  tabs_->setCurrentIndex(0);
  updating_ = false;
  blanks_->setVisible(kind == rkEditedVideo);
  ratePanel_->setVisible(kind == rkImagesToVideo);
  rateBox_->setChecked(false);
  rateText_->setEnabled(false);
  rateText_->setText(choices_.formatRate ? choices_.formatRate(rate_) : QString::number(rate_));
  // Saved names are applied once, on the first preparation that writes a video. Later showings
  // keep the user's choices.
  if (first_ && kind != rkVideoToImages) {
    first_ = false;
    const QStringList names = choices_.frameworkNames ? choices_.frameworkNames() : QStringList();
    // indexOf gives -1 for an unknown name, and max turns that into framework 0.
    const int f = std::max(0, static_cast<int>(names.indexOf(savedFramework)));
    if (choices_.setFramework) choices_.setFramework(f);
    FillFrameworks();
    const QStringList codecs = choices_.codecNames ? choices_.codecNames() : QStringList();
    // Example: a saved codec at position 2 gives item 3 and selectCodec(2). An empty name gives
    // item 0 and selectCodec(-1), which is no compression. An unknown name gives -1 + 1 = 0, also
    // no compression.
    const int item = savedCodec.isEmpty() ? 0 : static_cast<int>(codecs.indexOf(savedCodec)) + 1;
    if (choices_.selectCodec) choices_.selectCodec(item - 1);
  }
  FillCodecs();
  RefreshDimensions();
  RefreshSummary();
}

bool TBoiteRecordMontage::Blanks() const {
  // Blank frames count only for an edited video, whatever the hidden box still holds.
  return kind_ == rkEditedVideo && blanks_->isChecked();
}

void TBoiteRecordMontage::FillCodecs() {
  codecs_->clear();
  codecs_->addItem(Tr("bez komprese"));
  if (choices_.codecNames) codecs_->addItems(choices_.codecNames());
  const int index = choices_.codecIndex ? choices_.codecIndex() : -1;
  // codecIndex -1 maps to item 0. The clamp keeps a too-large index inside the list.
  codecs_->setCurrentIndex(std::clamp(index + 1, 0, codecs_->count() - 1));
  configure_->setEnabled(choices_.canConfigure && choices_.canConfigure());
}

void TBoiteRecordMontage::FillFrameworks() {
  frameworks_->clear();
  if (choices_.frameworkNames) frameworks_->addItems(choices_.frameworkNames());
  frameworks_->setCurrentIndex(choices_.framework ? choices_.framework() : 0);
}

// The codec list depends on the framework. The framework is noted when "Parametry" is entered, and
// the codecs are refilled on leaving only if it changed.
void TBoiteRecordMontage::TabChanged(int index) {
  if (updating_) return;
  QWidget* page = tabs_->widget(index);
  // Leaving "Parametry" with another framework: its codecs.
  const int framework = choices_.framework ? choices_.framework() : 0;
  if (page != parametersPage_ && enteredFramework_ >= 0 && enteredFramework_ != framework)
    FillCodecs();
  // Clearing the mark stops later moves between other pages from refilling the codecs again.
  if (page != parametersPage_) enteredFramework_ = -1;
  if (page == summaryPage_) RefreshSummary();
  if (page == codecPage_) configure_->setEnabled(choices_.canConfigure && choices_.canConfigure());
  if (page == parametersPage_) {
    FillFrameworks();
    enteredFramework_ = framework;
  }
}

QStringList TBoiteRecordMontage::Summary() const {
  TRecordSummary s;
  s.kind = kind_;
  s.output = dims_.Output();
  s.rate = rate_;
  s.kept = kept_;
  s.keptAndMissing = keptAndMissing_;
  s.pictures = pictures_;
  s.blanks = Blanks();
  s.resized = dims_.ResizeInForce();
  s.cropped = dims_.CropInForce();
  // Item 0, "no compression", becomes an empty codec, which SummaryLines words itself.
  s.codec = codecs_->currentIndex() > 0 ? codecs_->currentText() : QString();
  const QStringList names = choices_.frameworkNames ? choices_.frameworkNames() : QStringList();
  // value gives an empty name when the framework number is outside the list.
  s.framework = names.value(choices_.framework ? choices_.framework() : 0);
  return SummaryLines(s);
}

void TBoiteRecordMontage::RefreshSummary() {
  summary_->setPlainText(Summary().join(QLatin1Char('\n')));
}

void TBoiteRecordMontage::changeEvent(QEvent* e) {
  // Rebuilds the summary each time this window becomes the active window again.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) RefreshSummary();
  QDialog::changeEvent(e);
}

void TBoiteRecordMontage::RefreshDimensions() {
  // updating_ blocks the value handlers while setRange and setValue emit valueChanged.
  updating_ = true;
  const bool ticked = dims_.Ticked(), crop = dims_.Crop();
  resize_->setEnabled(ticked);
  crop_->setEnabled(ticked);
  width_->setEnabled(ticked && !crop);
  height_->setEnabled(ticked && !crop);
  // The range is set before the value, so the new value is not clamped to the old range.
  width_->setRange(dims_.MinWidth(), dims_.MaxWidth());
  height_->setRange(dims_.MinHeight(), dims_.MaxHeight());
  width_->setValue(dims_.Width());
  height_->setValue(dims_.Height());
  cropPanel_->setVisible(ticked && crop);
  const int counts[4] = {dims_.Left(), dims_.Right(), dims_.Top(), dims_.Bottom()};
  // Each count at most what leaves the smallest picture beside the opposite one.
  const int maxima[4] = {dims_.MaxLeft(), dims_.MaxRight(), dims_.MaxTop(), dims_.MaxBottom()};
  for (int side = 0; side < 4; ++side) {
    // A negative maximum becomes 0, so the box always has a valid range.
    cropBox_[side]->setRange(0, std::max(0, maxima[side]));
    cropBox_[side]->setValue(counts[side]);
  }
  // The codec size note appears only for an edited video with changes ticked.
  sizeNote_->setVisible(kind_ == rkEditedVideo && ticked);
  picture_->update();
  updating_ = false;
}

void TBoiteRecordMontage::SetCropCount(int side, int value) {
  if (updating_) return;
  // A step that would leave too small a picture is refused: the box goes back.
  if (side == 0)
    dims_.SetLeft(value);
  else if (side == 1)
    dims_.SetRight(value);
  else if (side == 2)
    dims_.SetTop(value);
  else
    dims_.SetBottom(value);
  // Also runs after a refused count, so the box shows the count dims_ actually kept.
  RefreshDimensions();
}

void TBoiteRecordMontage::ChooseRate() {
  // Nothing happens unless the rate box is ticked and an askRate callback exists.
  if (!rateBox_->isChecked() || !choices_.askRate) return;
  double r = rate_;
  // A cancelled window leaves the rate unchanged.
  if (!choices_.askRate(r)) return;
  rate_ = r;
  rateText_->setText(choices_.formatRate ? choices_.formatRate(rate_) : QString::number(rate_));
}

bool TBoiteRecordMontage::eventFilter(QObject* o, QEvent* e) {
  // Mouse presses and keys on the enabled rate field open the rate window instead of editing it.
  // Tab and Backtab still move the focus.
  if (o == rateText_ && rateText_->isEnabled() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
    }
    ChooseRate();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace mlb
