/*
 * Keeps a bounded undo history of measurement objects and replays it one step at a time. Record
 * asks the owner for a snapshot, copies the object's state and id into it, and stamps it with a
 * group number. BeginGroup and EndGroup let several records share one group. Undo prunes no-op
 * entries, then passes every entry of the newest group to the owner with recording suspended.
 */
#include "measurement/UnitHistorique.h"
#include "common/UnitLanguage.h"

#include <QStringList>

#include <typeinfo>

namespace mlb {

namespace {
int g_lastId = 0;
}

THistObject::THistObject() : Id(++g_lastId) {}

void THistObject::Assign(const THistObject& source) {
  Action = source.Action;
  Kind = source.Kind;
  ListIndex = source.ListIndex;
}

bool THistObject::SameAs(const THistObject&) const {
  return true;
}

// Nested calls only raise the depth. Only the outermost call opens a new group number, shared by
// every Record until the outermost EndGroup.
void THistorique::BeginGroup() {
  if (grouping_)
    ++depth_;
  else {
    ++groupCounter_;
    grouping_ = true;
  }
}

void THistorique::EndGroup() {
  if (depth_ < 1)
    grouping_ = false;
  else
    --depth_;
}

void THistorique::Clear() {
  groupCounter_ = 0;
  depth_ = 0;
  grouping_ = false;
  entries_.clear();
}

void THistorique::Record(const THistObject* object, int action) {
  // Nothing is recorded while suspended, which keeps Undo's restore steps out of the history.
  if (suspended_ || object == nullptr) return;
  std::unique_ptr<THistObject> snapshot = owner_.MakeSnapshot(*object);
  if (!snapshot) return;
  while (entries_.size() > kMaxEntries - 1) entries_.pop_front();
  snapshot->Assign(*object);
  // Assign leaves the id alone. Copying it lets FindById reach the live object at undo time.
  snapshot->Id = object->Id;
  if (!grouping_) ++groupCounter_;
  snapshot->Group = groupCounter_;
  snapshot->Action = static_cast<std::uint8_t>(action);
  entries_.push_back(std::move(snapshot));
}

// Drops trailing snapshots that would undo nothing: changes whose live object
// is gone or already in the recorded state.
void THistorique::Prune() {
  while (!entries_.empty()) {
    const THistObject& e = *entries_.back();
    if (IsCreationAction(e.Action) || IsRemovalAction(e.Action)) return;
    THistObject* live = owner_.FindById(e.Id);
    // A change stays undoable only while its object exists, has the snapshot's exact type and
    // differs from it.
    if (live != nullptr && typeid(*live) == typeid(e) && !live->SameAs(e)) return;
    entries_.pop_back();
  }
}

void THistorique::Undo() {
  Prune();
  if (entries_.empty()) return;
  const int g = entries_.back()->Group;
  while (!entries_.empty() && entries_.back()->Group == g) {
    std::unique_ptr<THistObject> e = std::move(entries_.back());
    entries_.pop_back();
    const int a = e->Action;
    // Suspended for each entry so the owner's restore is not recorded. Resume then clears the flag
    // whatever it was before.
    Suspend();
    if (IsCreationAction(a)) {
      if (THistObject* live = owner_.FindById(e->Id)) owner_.ApplyUndo(*live, a);
    } else if (IsRemovalAction(a)) {
      // The snapshot itself is handed to the owner.
      owner_.ApplyUndoRemoval(std::move(e), a);
    } else if (THistObject* live = owner_.FindById(e->Id)) {
      live->Assign(*e);
      owner_.ApplyUndo(*live, a);
    }
    Resume();
  }
}

QString THistorique::UndoCaption() {
  Prune();
  if (entries_.empty()) return QString();
  const THistObject& newest = *entries_.back();
  bool sameAction = true, sameKind = true;
  for (auto it = entries_.rbegin(); it != entries_.rend() && (*it)->Group == newest.Group; ++it) {
    if ((*it)->Action != newest.Action) sameAction = false;
    if ((*it)->Kind != newest.Kind) sameKind = false;
  }
  // "Zrušit Přesunout Značku": one phrase with what is undone ("Undo …").
  QStringList what;
  if (sameAction) what << HistActionWord(newest.Action);
  if (sameKind) what << HistKindWord(newest.Kind);
  // Codes without a word give empty strings, which are dropped here so the joined text has no
  // stray spaces.
  what.removeAll(QString());
  return UndoText(what.join(QLatin1Char(' ')));
}

QString HistActionWord(int action) {
  switch (action) {
    case 1:
      return Tr("Vybrat");
    case 2:
    case 3:
      return Tr("Umístit");
    case 4:
    case 5:
    case 8:
    case 15:
    case 16:
      return Tr("Přesunout");
    case 6:
      return Tr("Definovat");
    case 7:
      return Tr("Deformovat");
    case 9:
      return Tr("Smazat");
    case 10:
      return Tr("Změnit směr");
    case 11:
      return Tr("Změnit");
    case 12:
      return Tr("Otočit");
    case 13:
    case 14:
      return Tr("Odstranit");
    default:
      return QString();
  }
}

QString HistKindWord(int kind) {
  switch (kind) {
    case hkEchelle:
      return Tr("Měřítko");
    case hkMarqueRep:
    case hkMarqueTsp:
      return Tr("Značka");
    case hkOrigine:
    case hkTransparent:
      return Tr("Průsvitka");
    case hkRepereFixe:
      return Tr("Soustava souřadnic");
    case hkCalibration:
      return Tr("Kalibrace roviny");
    default:
      return QString();
  }
}

}  // namespace mlb
