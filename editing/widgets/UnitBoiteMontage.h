// The two small windows of the editing mode: the frame-set window (hide or
// show a series of frames) and the time window (move a frame's place on the
// time line after a missing frame).
#pragma once

#include <functional>

#include <QDialog>

#include "editing/UnitMontage.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace mlb {

class TBoiteBasculer : public QDialog {
 public:
  explicit TBoiteBasculer(int frameCount, QWidget* parent = nullptr);
  // The action chosen last (hide the first time), kept between uses.
  static bool& HideLast();
  bool Hide() const;
  const TFrameSet& Set() const { return set_; }
  QComboBox* Text() const { return text_; }
  // "&Ok": the text read as a set; a wrong text shows its message, is
  // emptied, and the window stays open.
  bool TryAccept();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override {}  // "&Ok" is the only way out

 private:
  int count_;
  QRadioButton* hide_ = nullptr;
  QComboBox* text_ = nullptr;
  TFrameSet set_;
};

class TBoiteInstant : public QDialog {
 public:
  // `shift` moves the current frame (+1 / -1) and answers whether it could;
  // `times` gives the previous, current and next times (-1 for none).
  TBoiteInstant(double period, std::function<bool(int)> shift,
                std::function<void(double&, double&, double&)> times, QWidget* parent = nullptr);
  void Step(int d);
  QString CurrentText() const;

 protected:
  void reject() override {}

 private:
  void Refresh();
  std::function<bool(int)> shift_;
  std::function<void(double&, double&, double&)> times_;
  QLabel* previous_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* next_ = nullptr;
};

}  // namespace mlb
