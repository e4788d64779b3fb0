// The options window of writing ("Uložit střih do videosouboru", "Rozložit
// video na obrazové soubory", "Vytvořit video z obrazových souborů"): the
// summary, the codec, the size or crop of the pictures and the parameters
// (blank frames, picture rate, framework). It keeps its choices between
// uses; the writers are reached through the choices it is given.
#pragma once

#include <functional>

#include <QDialog>

#include "editing/UnitRecordOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace mlb {

// What the window asks of the writers and of the program.
struct TRecordChoices {
  std::function<QStringList()> frameworkNames;  // the position is the framework
  std::function<int()> framework;
  std::function<void(int)> setFramework;
  std::function<QStringList()> codecNames;  // of the current framework
  std::function<int()> codecIndex;          // -1: no compression
  std::function<void(int)> selectCodec;
  std::function<bool()> canConfigure;
  std::function<void(QWidget*)> configureCodec;
  // The value window for a picture rate; false when cancelled.
  std::function<bool(double&)> askRate;
  // The rate in the table format.
  std::function<QString(double)> formatRate;
};

class TBoiteRecordMontage : public QDialog {
 public:
  explicit TBoiteRecordMontage(TRecordChoices choices, QWidget* parent = nullptr);

  // Sets the kind and the counts before showing; `rate` is also the default
  // rate. The first showing of a video kind selects the saved framework and
  // codec names (the first item when absent).
  void Prepare(TRecordKind kind, int w, int h, int kept, int keptAndMissing, int pictures,
               double rate, const QString& savedFramework, const QString& savedCodec);
  // A newly opened video: its size, the pictures unchanged.
  void VideoOpened(int w, int h);

  TRecordKind Kind() const { return kind_; }
  const TDimensions& Dims() const { return dims_; }
  bool Blanks() const;
  double Rate() const { return rate_; }
  QStringList Summary() const;

  // The parts tests and the program's own checks reach.
  QTabWidget* Tabs() const { return tabs_; }
  QPlainTextEdit* SummaryText() const { return summary_; }
  QComboBox* Codecs() const { return codecs_; }
  QComboBox* Frameworks() const { return frameworks_; }
  QCheckBox* Change() const { return change_; }
  QRadioButton* Resize() const { return resize_; }
  QRadioButton* CropButton() const { return crop_; }
  QSpinBox* WidthBox() const { return width_; }
  QSpinBox* HeightBox() const { return height_; }
  QSpinBox* CropBox(int side) const { return cropBox_[side]; }  // left, right, top, bottom
  QCheckBox* BlankBox() const { return blanks_; }
  QCheckBox* RateBox() const { return rateBox_; }
  QCheckBox* FrameworkBox() const { return frameworkBox_; }
  void ChooseRate();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void RefreshSummary();
  void RefreshDimensions();
  void FillCodecs();
  void FillFrameworks();
  void TabChanged(int index);
  void SetCropCount(int side, int value);

  TRecordChoices choices_;
  TRecordKind kind_ = rkEditedVideo;
  TDimensions dims_;
  int kept_ = 0, keptAndMissing_ = 0, pictures_ = 0;
  double rate_ = 25, defaultRate_ = 25;
  int enteredFramework_ = -1;
  bool first_ = true, updating_ = false;

  QTabWidget* tabs_ = nullptr;
  QWidget *summaryPage_, *codecPage_, *dimensionsPage_, *parametersPage_;
  QPlainTextEdit* summary_ = nullptr;
  QComboBox* codecs_ = nullptr;
  QPushButton* configure_ = nullptr;
  QCheckBox* change_ = nullptr;
  QRadioButton *resize_ = nullptr, *crop_ = nullptr;
  QSpinBox *width_ = nullptr, *height_ = nullptr;
  QSpinBox* cropBox_[4] = {};
  QWidget* cropPanel_ = nullptr;
  QWidget* picture_ = nullptr;
  QLabel* sizeNote_ = nullptr;
  QCheckBox* blanks_ = nullptr;
  QWidget* ratePanel_ = nullptr;
  QCheckBox* rateBox_ = nullptr;
  QLineEdit* rateText_ = nullptr;
  QCheckBox* frameworkBox_ = nullptr;
  QComboBox* frameworks_ = nullptr;
};

}  // namespace mlb
