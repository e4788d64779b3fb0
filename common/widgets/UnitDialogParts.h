// Pieces the program's windows share: the dialog font (Arial 10) and the
// read-only text panels that explain a page.
#pragma once

#include <algorithm>

#include <QCheckBox>
#include <QFont>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "common/UnitLanguage.h"

namespace mlb {

inline void SetDialogFont(QWidget* w) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  w->setFont(font);
}

// A panel of lines the user reads but does not edit or focus.
inline QPlainTextEdit* TextPanel(const QStringList& lines, QWidget* parent) {
  auto* p = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
  p->setReadOnly(true);
  p->setFocusPolicy(Qt::NoFocus);
  return p;
}

// The advice under a list of compressors.
inline QStringList CodecAdvice() {
  return {Tr("Různé kodeky nejsou normalizovány. Postupně se vyvíjí a představují "
             "postupné verze."),
          QString(), Tr("Výběr kodeku si často vyžaduje tápání.")};
}

// A check box whose caption wraps onto further lines when the box is
// narrower than it (the caption itself stays one text).
class TWrapCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override {
    const int lineWidth = std::max(1, w - Indent());
    const QRect r =
        fontMetrics().boundingRect(QRect(0, 0, lineWidth, 100000), Qt::TextWordWrap, text());
    return std::max(QCheckBox::sizeHint().height(), r.height() + 4);
  }
  QSize sizeHint() const override {
    const QSize one = QCheckBox::sizeHint();
    return {std::min(one.width(), 420), heightForWidth(std::min(one.width(), 420))};
  }
  QSize minimumSizeHint() const override { return {Indent() + 60, QCheckBox::sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    style()->drawControl(QStyle::CE_CheckBox, &opt, &p, this);
    QRect r = rect();
    r.setLeft(Indent());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  int Indent() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this) + 2;
  }
};

}  // namespace mlb
