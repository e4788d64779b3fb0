/*
 * Messages are built by chained Add calls and Execute hands them to MessageBoxService: the
 * installed box if there is one, otherwise a silent box that answers 0. Show returns 0 without
 * showing anything while the box is switched off, otherwise calls the subclass's DoShow. The
 * recording box keeps every message and replays queued answers; the stream box prints to stderr
 * and answers for the user.
 */
#include "common/UnitMessageBox.h"

#include <algorithm>

#include <QStringList>
#include <QTextStream>

namespace mlb {

namespace {
TMessageBox* g_installed = nullptr;

// Answers 0 without showing or keeping anything: the box of headless runs
// until a real one is installed.
class TSilentMessageBox : public TMessageBox {
 protected:
  int DoShow(TMessage&) override { return 0; }
};

TMessageBox& DefaultBox() {
  // Created on first use and kept for the rest of the run.
  static TSilentMessageBox box;
  return box;
}
}  // namespace

TMessage& TMessage::AddButton(const QString& caption, TButtonKind kind) {
  buttons_.push_back({caption, kind});
  return *this;
}

TMessage& TMessage::AddParagraph(const QString& text, TColor color) {
  lines_.push_back({TLineKind::Paragraph, text, color});
  return *this;
}

TMessage& TMessage::AddIndented(const QString& text, TColor color) {
  lines_.push_back({TLineKind::Indented, text, color});
  return *this;
}

TMessage& TMessage::AddSingleLine(const QString& text, TColor color) {
  lines_.push_back({TLineKind::Single, text, color});
  return *this;
}

TMessage& TMessage::AddItem(const QString& text, TColor color) {
  lines_.push_back({TLineKind::Item, text, color});
  return *this;
}

TMessage& TMessage::SetCheckBox(const QString& caption, bool checked) {
  checkCaption_ = caption;
  checked_ = checked;
  return *this;
}

int TMessage::Execute() {
  return MessageBoxService().Show(*this);
}

QString TMessage::Text() const {
  QStringList parts;
  for (const auto& l : lines_)
    parts << (l.kind == TLineKind::Item ? QStringLiteral("- ") + l.text : l.text);
  return parts.join(QLatin1Char('\n'));
}

int TMessage::CancelIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].kind == btAnnuler) return static_cast<int>(i);
  // Without a cancel button, a box with zero or one button answers 0, while [Yes, No] gives -1.
  return buttons_.size() <= 1 ? 0 : -1;
}

int TMessageBox::Show(TMessage& message) {
  if (IsSwitchedOff()) return 0;
  return DoShow(message);
}

int TRecordingMessageBox::DoShow(TMessage& message) {
  shown.push_back(message);
  // Answers are used in queue order, one per message; once they run out, each answer is 0.
  if (answers.empty()) return 0;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

int TStreamMessageBox::DoShow(TMessage& message) {
  // A warning or an error that reports (one button) counts against the run;
  // a question answered for the user does not.
  if ((message.Icon() == icWarning || message.Icon() == icError) && message.Buttons().size() <= 1)
    warned = true;
  QTextStream err(stderr);
  err << message.Text() << Qt::endl;
  const auto& buttons = message.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].kind == btOk) return static_cast<int>(i);
  // The first btOk answers; otherwise the cancel index, or 0 when it is -1.
  return std::max(0, message.CancelIndex());
}

TMessageBox& MessageBoxService() {
  return g_installed ? *g_installed : DefaultBox();
}

void InstallMessageBox(TMessageBox* box) {
  // The box is not owned here; it must outlive its installation.
  g_installed = box;
}

// Each guard restores what was installed when it was made, so nested guards must end in reverse
// order.
TMessageBoxGuard::TMessageBoxGuard(TMessageBox* box) : previous_(g_installed) {
  g_installed = box;
}

TMessageBoxGuard::~TMessageBoxGuard() {
  g_installed = previous_;
}

}  // namespace mlb
