#include "app/UnitMessageDialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/UnitElide.h"
#include "common/UnitGraphUtils.h"
#include "common/UnitText.h"

namespace mlb {

namespace {

// Longest text of a line shown (a paragraph quoting a pasted text wraps to
// a few screens at most; the rest of the middle is left out).
constexpr int kMaxLineChars = 2000;
constexpr int kTextWidth = 460;     // widest line, pixels
constexpr int kMinTextWidth = 280;  // narrowest text column, pixels

QPixmap IconOf(TIconKind kind, const QImage& custom) {
  QStyle* style = QApplication::style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
  switch (kind) {
    case icWarning:
      return style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
    case icError:
      return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size);
    case icInformation:
      return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size);
    case icConfirmation:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size);
    case icCustom:
      return custom.isNull() ? QPixmap() : QPixmap::fromImage(custom);
    default:
      return QPixmap();
  }
}

// Esc and the close box answer the button that changes nothing; a box whose
// buttons all act ignores them.
class TMessageDialog : public QDialog {
 public:
  TMessageDialog(QWidget* parent, int cancel) : QDialog(parent), cancel_(cancel) {}
  void reject() override {
    if (cancel_ >= 0) done(cancel_);
  }

 private:
  int cancel_;
};

}  // namespace

QString ShortenLine(const QString& text, const QFont& font, int width) {
  // Keep as much of both ends as fits: the start says where, the end says what.
  return ElideToWidth(text, QFontMetrics(font), width, TElide::Middle, QStringLiteral("... "));
}

std::unique_ptr<QDialog> TQtMessageBox::Build(TMessage& message) const {
  std::unique_ptr<QDialog> dialog =
      std::make_unique<TMessageDialog>(parent_, message.CancelIndex());
  dialog->setWindowTitle(QStringLiteral("Motilab"));
  dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* outer = new QVBoxLayout(dialog.get());
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  const QPixmap icon = IconOf(message.Icon(), custom_);
  if (!icon.isNull()) {
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("icon"));
    picture->setPixmap(icon);
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addSpacing(12);
  }
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  row->addLayout(lines, 1);
  // The text column is as wide as the widest line up to kTextWidth, and never
  // narrower than kMinTextWidth: a short line stays on one line, a long one
  // wraps at the column's width.
  const QFontMetrics fm(dialog->font());
  int column = kMinTextWidth;
  for (const TMessageLine& line : message.Lines()) {
    const int indent = line.kind == TLineKind::Indented ? 24 : 0;
    const QString text = line.kind == TLineKind::Item ? QStringLiteral("- ") + line.text
                                                      : CapLength(line.text, kMaxLineChars);
    column = std::max(column, std::min(kTextWidth, fm.horizontalAdvance(text) + indent + 4));
  }
  for (const TMessageLine& line : message.Lines()) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1").arg(ToQColor(line.color).name()));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (line.kind) {
      case TLineKind::Single:
        label->setText(ShortenLine(line.text, label->font(), kTextWidth));
        label->setToolTip(PlainToolTip(line.text));
        break;
      case TLineKind::Item:
        label->setText(QStringLiteral("- ") + CapLength(line.text, kMaxLineChars));
        label->setWordWrap(true);
        break;
      case TLineKind::Indented:
        label->setText(CapLength(line.text, kMaxLineChars));
        label->setWordWrap(true);
        label->setIndent(24);
        break;
      default:
        label->setText(line.text.isEmpty() ? QStringLiteral(" ")
                                           : CapLength(line.text, kMaxLineChars));
        label->setWordWrap(true);
        break;
    }
    label->setFixedWidth(column);
    lines->addWidget(label);
  }
  QCheckBox* check = nullptr;
  if (message.HasCheckBox()) {
    check = new QCheckBox(message.CheckBoxCaption());
    check->setChecked(message.CheckBoxChecked());
    outer->addSpacing(6);
    outer->addWidget(check);
    QObject::connect(check, &QCheckBox::toggled,
                     [&message](bool on) { message.SetCheckBoxChecked(on); });
  }
  outer->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  outer->addLayout(buttons);
  QDialog* d = dialog.get();
  const auto& list = message.Buttons();
  // Each button gets an accelerator letter (Alt+letter): the first letter
  // of its caption not taken by a button before it.
  QSet<QChar> used;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    auto* b = new QPushButton(WithAccelerator(list[static_cast<std::size_t>(i)].caption, used));
    b->setObjectName(QStringLiteral("button%1").arg(i));
    if (i == 0) b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, d, [d, i] { d->done(i); });
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  outer->setSizeConstraint(QLayout::SetFixedSize);
  return dialog;
}

int TQtMessageBox::DoShow(TMessage& message) {
  if (message.Buttons().empty()) message.AddButton(QStringLiteral("Ok"), btOk);
  const std::unique_ptr<QDialog> dialog = Build(message);
  const int r = dialog->exec();
  if (r >= 0 && r < static_cast<int>(message.Buttons().size())) return r;
  return std::max(0, message.CancelIndex());
}

}  // namespace mlb
