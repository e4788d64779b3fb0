/*
 * Shows the capture device's controls as rows of editors and sends each edit to the device at
 * once. Prepare rebuilds the rows from device_.Controls() on each opening; each row keeps a copy
 * of its control, and ShowValue puts that copy into the widgets with their signals blocked. Set
 * sends one change and then Refresh reads every control again, so a rounded value, a refusal or a
 * control made inactive by another shows at once. Defaults sends every differing default, booleans
 * and menus before integers, and then refreshes the same way.
 */
#include "capture/widgets/UnitBoiteControles.h"
#include "common/UnitLanguage.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mlb {

TBoiteControles::TBoiteControles(TCaptureDevice& device, QWidget* parent)
    : QDialog(parent), device_(device) {
  setObjectName(QStringLiteral("BoiteControles"));
  setWindowTitle(Tr("Vlastnosti zařízení pro zachytávání"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(Tr("Změny se projeví ihned v živém obraze. Zařízení si je pamatuje, "
                              "dokud není odpojeno."),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget(scroll);
  scroll->setWidget(rows_);
  layout->addWidget(scroll, 1);
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);  // it may quote a name or a path
  status_->setWordWrap(true);
  status_->setStyleSheet(QStringLiteral("color: #b00000"));
  layout->addWidget(status_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* defaults = buttons->addButton(Tr("Výchozí hodnoty"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("ButtonDefaults"));
  defaults->setToolTip(Tr("Vrátit všechny vlastnosti na hodnoty výrobce zařízení"));
  QPushButton* close = buttons->addButton(Tr("Zavřít"), QDialogButtonBox::ActionRole);
  close->setObjectName(QStringLiteral("ButtonClose"));
  // Enter confirms a typed number; it must not close the window.
  for (QPushButton* b : {defaults, close}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(defaults, &QPushButton::clicked, this, [this] { Defaults(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(520, 460);
}

bool TBoiteControles::Prepare() {
  // The rows of the last opening go; the device may be another one.
  delete rows_->layout();
  for (QWidget* w : rows_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
  list_.clear();
  status_->clear();
  auto* grid = new QGridLayout(rows_);
  grid->setColumnStretch(1, 1);
  const QList<TCaptureControl> controls = device_.Controls();
  for (const TCaptureControl& c : controls) {
    TRow row;
    row.control = c;
    // The grid row equals the number of rows built so far.
    const int r = static_cast<int>(list_.size());
    const quint32 id = c.id;
    // A boolean becomes a check box across all three columns, a menu a choice, and any other kind
    // a slider with a number box.
    if (c.kind == TCaptureControl::ckBoolean) {
      auto* box = new QCheckBox(c.name, rows_);
      connect(box, &QCheckBox::toggled, this, [this, id](bool on) { Set(id, on ? 1 : 0); });
      grid->addWidget(box, r, 0, 1, 3);
      row.editor = box;
    } else {
      row.label = new QLabel(c.name, rows_);
      row.label->setTextFormat(Qt::PlainText);  // it may quote a name or a path
      grid->addWidget(row.label, r, 0);
      if (c.kind == TCaptureControl::ckMenu) {
        auto* choice = new QComboBox(rows_);
        // Entry i carries the value minimum + i; empty names are skipped but keep their place in
        // the numbering, so minimum 0 with items "A", "", "C" gives A→0 and C→2.
        for (int i = 0; i < c.items.size(); ++i)
          if (!c.items[i].isEmpty()) choice->addItem(c.items[i], c.minimum + i);
        connect(choice, &QComboBox::activated, this,
                [this, id, choice](int i) { Set(id, choice->itemData(i).toInt()); });
        grid->addWidget(choice, r, 1, 1, 2);
        row.editor = choice;
      } else {
        auto* slider = new QSlider(Qt::Horizontal, rows_);
        slider->setRange(c.minimum, c.maximum);
        slider->setSingleStep(c.step);
        // A page step is a tenth of the range but at least one step: 0..255 with step 1 gives 25.
        slider->setPageStep(std::max(c.step, (c.maximum - c.minimum) / 10));
        auto* number = new QSpinBox(rows_);
        number->setRange(c.minimum, c.maximum);
        number->setSingleStep(c.step);
        // The slider sends when released or moved by keys; the number box
        // when changed. Either shows in the other.
        connect(slider, &QSlider::valueChanged, number, [number](int v) {
          const QSignalBlocker block(number);
          number->setValue(v);
        });
        connect(slider, &QSlider::sliderReleased, this,
                [this, id, slider] { Set(id, slider->value()); });
        // Qt emits actionTriggered with sliderPosition already moved by the action but before
        // value changes, so a key or page step sends the new position; while dragging this is left
        // to sliderReleased.
        connect(slider, &QSlider::actionTriggered, this, [this, id, slider](int) {
          if (!slider->isSliderDown()) Set(id, slider->sliderPosition());
        });
        // The slider is blocked so its handler does not echo the value back to the number box.
        connect(number, &QSpinBox::valueChanged, this, [this, id, slider](int v) {
          {
            const QSignalBlocker block(slider);
            slider->setValue(v);
          }
          Set(id, v);
        });
        grid->addWidget(slider, r, 1);
        grid->addWidget(number, r, 2);
        row.editor = slider;
        row.number = number;
      }
    }
    list_.push_back(row);
    // Called at once on the element just added, before a later push_back can move the vector's
    // storage.
    ShowValue(list_.back());
  }
  // The stretch row under the last control keeps the rows at the top.
  grid->setRowStretch(static_cast<int>(list_.size()), 1);
  // Tall enough for a webcam's usual dozen settings, short for a few.
  resize(width(), std::clamp(150 + 34 * static_cast<int>(list_.size()), 240, 560));
  return !list_.empty();
}

QWidget* TBoiteControles::Editor(quint32 id) const {
  for (const TRow& row : list_)
    if (row.control.id == id) return row.number ? row.number : row.editor;
  return nullptr;
}

void TBoiteControles::ShowValue(TRow& row) {
  const TCaptureControl& c = row.control;
  // Set also returns while filling_ is set, besides the signal blockers below.
  filling_ = true;
  if (auto* box = qobject_cast<QCheckBox*>(row.editor)) {
    const QSignalBlocker block(box);
    box->setChecked(c.value != 0);
  } else if (auto* choice = qobject_cast<QComboBox*>(row.editor)) {
    const QSignalBlocker block(choice);
    choice->setCurrentIndex(choice->findData(c.value));
  } else if (auto* slider = qobject_cast<QSlider*>(row.editor)) {
    const QSignalBlocker block(slider);
    slider->setValue(c.value);
    // Every slider row was given its number box in Prepare.
    auto* number = static_cast<QSpinBox*>(row.number);
    const QSignalBlocker blockNumber(number);
    number->setValue(c.value);
  }
  filling_ = false;
  // An inactive control's widgets are disabled with the hint; an active one gets an empty tooltip,
  // which removes an earlier hint.
  const QString hint =
      c.inactive ? Tr("Nyní ji řídí jiná vlastnost (například automatika).") : QString();
  for (QWidget* w : {row.editor, row.number, static_cast<QWidget*>(row.label)})
    if (w) {
      w->setEnabled(!c.inactive);
      w->setToolTip(hint);
    }
}

void TBoiteControles::Set(quint32 id, int value) {
  if (filling_) return;
  auto it =
      std::find_if(list_.begin(), list_.end(), [id](const TRow& r) { return r.control.id == id; });
  // An unknown id or the value already held is not sent, for instance a slider released where it
  // started.
  if (it == list_.end() || it->control.value == value) return;
  QString why;
  // Success clears an earlier message; either way Refresh shows the device's value, so a refused
  // value goes back.
  if (device_.SetControl(id, value, &why))
    status_->clear();
  else
    status_->setText(Tr("Vlastnost „%1“ nelze nastavit: %2").arg(it->control.name, why));
  Refresh();
}

// Only value and inactive are taken from the fresh list, matched by id; a row whose control is no
// longer listed keeps its last values, and new controls get no row.
void TBoiteControles::Refresh() {
  const QList<TCaptureControl> now = device_.Controls();
  for (TRow& row : list_) {
    for (const TCaptureControl& c : now)
      if (c.id == row.control.id) {
        row.control.value = c.value;
        row.control.inactive = c.inactive;
      }
    ShowValue(row);
  }
}

void TBoiteControles::Defaults() {
  QStringList refused;
  QString why;
  // Automatic modes first: a manual value is refused while its automatic
  // switch is on, and accepted once the switch holds its default.
  std::vector<const TRow*> order;
  for (const TRow& row : list_) order.push_back(&row);
  // The stable partition puts booleans and menus before integers and keeps the list order within
  // each group.
  std::stable_partition(order.begin(), order.end(), [](const TRow* r) {
    return r->control.kind != TCaptureControl::ckInteger;
  });
  for (const TRow* row : order) {
    const TCaptureControl& c = row->control;
    // Only controls whose cached value differs from the default are sent; the names of refused
    // ones are collected and why is not shown.
    if (c.value != c.defaultValue && !device_.SetControl(c.id, c.defaultValue, &why))
      refused << c.name;
  }
  // When all were accepted the status line is emptied.
  status_->setText(
      refused.isEmpty()
          ? QString()
          : Tr("Zařízení odmítlo výchozí hodnotu: %1").arg(refused.join(QStringLiteral(", "))));
  Refresh();
}

}  // namespace mlb
