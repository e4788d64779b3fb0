// "Vyhledat soubor": finds video and project files under a folder on a
// worker thread (the window stays responsive and the walk can be stopped at
// any moment; symbolic links to folders are not followed, so link loops end;
// folders that cannot be read are skipped) and hands the chosen one over.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace mlb {

// The walk itself: every file under `folder` whose name matches one of the
// masks (case-insensitive), folders by name order; `stop` is checked before
// each entry. `match` gets each file's folder and name.
void WalkFolder(const QString& folder, const QStringList& masks, const std::atomic<bool>& stop,
                const std::function<void(const QString& folder, const QString& name)>& match);

class TFileSearch : public QDialog {
 public:
  explicit TFileSearch(QWidget* parent = nullptr);
  ~TFileSearch() override;

  // The filter text "Description|*.a;*.b|Description|*.c" of the open dialog.
  void SetFilter(const QString& filter);
  // Where the search starts (the folder chosen in the tree).
  void SetStartFolder(const QString& folder);
  QString StartFolder() const { return start_; }
  void Search();
  void Stop();
  bool Running() const { return running_; }
  // Forgets the results (the search stopped, the list emptied).
  void Reset();
  // The chosen file (folder and name), empty when none is selected.
  QString ChosenFile() const;
  // "Otevřít" or a double click: the window hides; with a file selected the
  // file is handed over.
  void Choose();
  std::function<void(const QString& file)> OnFileChosen;

  QTreeWidget* List() const { return list_; }
  QComboBox* FilterBox() const { return filter_; }
  QPushButton* SearchButton() const { return search_; }
  QPushButton* StopButton() const { return stopButton_; }
  QPushButton* OpenButton() const { return open_; }
  QString StatusText() const;

 private:
  void Finished(int generation);
  void RefreshButtons();

  QComboBox* filter_ = nullptr;
  QStringList masks_;  // per filter entry, ";"-separated
  QTreeWidget* list_ = nullptr;
  QTreeView* tree_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QPushButton *search_ = nullptr, *stopButton_ = nullptr, *open_ = nullptr;
  QProgressBar* busy_ = nullptr;
  QLabel* status_ = nullptr;
  QString start_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  int generation_ = 0;  // results of an earlier search are dropped
};

}  // namespace mlb
