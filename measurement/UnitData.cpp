/*
 * Holds the measurement state: the fixed axes, the moving frame, the scale, two mark stores, an
 * optional plane calibration and one undo history per editing context. Most setters route to the
 * store or axes of the current mode, recording an undo entry first where they record one, and then
 * raise an event or invalidate the view. Undo goes through the history that ActiveHistory picks.
 * MakeSnapshot, FindById, ApplyUndo and ApplyUndoRemoval serve those histories: blank objects by
 * kind, live objects by id, refreshing after an undo and re-inserting removed marks or origins.
 */
#include "measurement/UnitData.h"

#include <algorithm>
#include <cmath>

#include "common/UnitPalette.h"

namespace mlb {

namespace {

// Takes ownership of a history entry as its concrete class.
template <class T>
std::unique_ptr<T> Downcast(std::unique_ptr<THistObject>& p) {
  // The type is checked before release, so a mismatched entry stays owned by p and nullptr is
  // returned.
  if (!dynamic_cast<T*>(p.get())) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(p.release()));
}

}  // namespace

// The stores are built after the fixed axes and the moving frame because they take pointers to
// them.
TData::TData(TMeasureView* view, const TMeasureSettings& settings)
    : view_(view), settings_(settings) {
  for (auto& h : histories_) h = std::make_unique<THistorique>(*this);
  repereFixe_ = std::make_unique<TRepereFixe>(this);
  transparent_ = std::make_unique<TTransparent>(this);
  echelle_ = std::make_unique<TEchelle>(this);
  // The scale starts in the layout, single or separate, that the settings ask for.
  echelle_->Reset(settings_.separateScales);
  fixedStore_ = std::make_unique<TPolyMarqueImgRep>(this, repereFixe_.get());
  tspStore_ = std::make_unique<TPolyMarqueImgTsp>(this, transparent_.get());
}

TData::~TData() {
  // Histories first: their snapshots refer to the stores and frames.
  for (auto& h : histories_) h.reset();
}

// Returns to the initial state: marking tool, no calibration, a single mark colour.
// ClearCalibration runs before the histories are cleared, so the undo entry it records is
// discarded with them.
void TData::Reset() {
  tool_ = otMarque;
  ClearCalibration();
  requiredDuration_ = 0.0;
  repereFixe_->Reset();
  transparent_->Reset();
  echelle_->Reset(settings_.separateScales);
  fixedStore_->ResetSettings();
  tspStore_->ResetSettings();
  // One colour, palette entry 0; MarkColor answers 0x0000FF for any other index.
  markColors_.assign(1, PaletteColor(0));
  fixedStore_->Clear();
  tspStore_->Clear();
  for (auto& h : histories_) h->Clear();
}

void TData::ApplySettings(const TMeasureSettings& settings) {
  settings_ = settings;
  // Only a change of the separate-scales option switches the kind: separate turns single into
  // vertical, and not separate turns any kind back to single.
  if (settings_.separateScales && echelle_->ActiveKind == skSingle)
    SetScaleKind(skVert);
  else if (!settings_.separateScales && echelle_->ActiveKind != skSingle)
    SetScaleKind(skSingle);
}

void TData::SetTool(TOutil t) {
  tool_ = t;
  // otAucun is stored, but drags are left alone and no OnToolChange is raised.
  if (t == otAucun) return;
  if (t == otTsp) {
    // Entering the transparent tool recomputes its default origin and rectangle before listeners
    // are told.
    transparent_->ComputeDefaultOrigin();
    transparent_->ComputeRect();
  }
  CancelDrags();
  Raise(OnToolChange);
}

// Clears the drag state of both stores, the axes and the moving frame, so a drag begun under one
// tool cannot continue under another.
void TData::CancelDrags() {
  fixedStore_->Dragging = false;
  tspStore_->Dragging = false;
  repereFixe_->SetDragState(0);
  transparent_->CancelDrag();
}

void TData::SetRequiredDuration(double s) {
  // Equal values are skipped, avoiding a needless invalidation.
  if (SameDouble(s, requiredDuration_)) return;
  requiredDuration_ = s;
  InvalidateBoth();
}

void TData::SetMarksNumberPerFrame(int n) {
  // Only the fixed store's change is recorded, and the record is taken before the change.
  if (TransparentMode()) {
    tspStore_->SetMarksNumberPerFrame(n);
    return;
  }
  Record(fixedStore_.get(), haChange);
  fixedStore_->SetMarksNumberPerFrame(n);
}

void TData::SetMarkColor(int k, TColor c) {
  // Out-of-range indices are ignored; the colour vector never grows here.
  if (k < 0 || k >= static_cast<int>(markColors_.size())) return;
  markColors_[static_cast<std::size_t>(k)] = c;
  Raise(OnMarkColorChange);
}

void TData::SetPointName(int k, const QString& s) {
  // Names belong to the active store, so each mode keeps its own list.
  QStringList& names = ActiveStore().Names;
  if (k < 0 || k >= names.size()) return;
  names[k] = s;
}

void TData::SetScaleKind(TScaleKind k) {
  // No event for an unchanged kind.
  if (echelle_->ActiveKind == k) return;
  echelle_->ActiveKind = k;
  Raise(OnScaleKindChange);
}

void TData::SetAxisAngle(double radians) {
  // Recorded on the fixed axes before they turn.
  Record(repereFixe_.get(), haRotate);
  repereFixe_->SetXAngle(radians);
}

void TData::SetDirectX(bool b) {
  // Goes to the frame of the current mode, with no undo record.
  if (TransparentMode())
    transparent_->SetDirectX(b);
  else
    repereFixe_->SetDirectX(b);
}

void TData::SetDirectY(bool b) {
  if (TransparentMode())
    transparent_->SetDirectY(b);
  else
    repereFixe_->SetDirectY(b);
}

TColor TData::MarkColor(int k) const {
  if (k < 0 || k >= static_cast<int>(markColors_.size())) return 0x0000FF;
  return markColors_[static_cast<std::size_t>(k)];
}

QString TData::PointName(int k) const {
  const QStringList& names = ActiveStore().Names;
  if (k < 0 || k >= names.size()) return QString();
  return names[k];
}

// −1 means no answer: no view, a mode other than mvMontage, or no container for that frame.
int TData::MarksOnFrame(int frame) const {
  if (!view_ || view_->WorkMode() != mvMontage) return -1;
  const TContainer* c = fixedStore_->FindContainer(frame);
  return c ? c->MarkCount() : -1;
}

TPointD TData::GetScaleFactors() const {
  // Without a view the image size passed on is 0×0.
  const int w = view_ ? view_->ImageWidth() : 0;
  const int h = view_ ? view_->ImageHeight() : 0;
  return echelle_->GetScaleFactors(settings_.separateScales, w, h);
}

// A missing picture size is filled in from the view's image. Prepare runs on a local mapping
// first, so a failing calibration records nothing and leaves the current one in place. The record
// is haChange when replacing a calibration and haDefineScale when setting the first.
bool TData::SetCalibration(const TCalibration& c, QString* why) {
  TCalibration full = c;
  if (view_ && (full.pictureWidth <= 0 || full.pictureHeight <= 0)) {
    full.pictureWidth = view_->ImageWidth();
    full.pictureHeight = view_->ImageHeight();
  }
  TPlaneMapping m;
  if (!m.Prepare(full, why)) return false;
  Record(calibrationState_.get(), calibration_ ? haChange : haDefineScale);
  calibration_ = full;
  plane_ = m;
  InvalidateBoth();
  return true;
}

void TData::ClearCalibration() {
  // Nothing is recorded when there is no calibration.
  if (!calibration_) return;
  Record(calibrationState_.get(), haErase);
  calibration_.reset();
  plane_ = TPlaneMapping();
  InvalidateBoth();
}

// Rebuilds the mapping from calibration_, as undo restored it; a calibration that no longer
// prepares is dropped so it never stands with an invalid mapping.
void TData::ApplyCalibrationState() {
  plane_ = TPlaneMapping();
  if (calibration_ && !plane_.Prepare(*calibration_)) calibration_.reset();
  InvalidateBoth();
  Repaint();
}

TPointD TData::ToPlane(TPointD n) const {
  if (!calibration_) return n;
  // n is a fraction of the picture size on each axis; e.g. (0.5, 0.5) on a 640×480 calibration is
  // pixel (320, 240). Without a calibration the fraction is returned unchanged.
  return plane_.ToPlane({n.x * calibration_->pictureWidth, n.y * calibration_->pictureHeight});
}

double TData::PlaneAxisAngle(double pictureAngle) const {
  // Unrotated axes are the plane's own (x right, y up as seen). An axis the
  // user turned, along a ramp say, is that line of the picture: its plane
  // direction is the tangent at the origin through the lens and the
  // perspective (a pixel's step each way).
  if (!calibration_ || pictureAngle == 0) return pictureAngle;
  const TPointD o = repereFixe_->CurrentOrigin();
  const double w = calibration_->pictureWidth, h = calibration_->pictureHeight;
  // Half a pixel each way, as fractions; the minus on sin is there because picture y grows
  // downwards.
  const TPointD d{0.5 * std::cos(pictureAngle) / w, -0.5 * std::sin(pictureAngle) / h};
  // A central difference about the origin, giving the tangent direction there.
  const TPointD a = ToPlane({o.x - d.x, o.y - d.y}), b = ToPlane({o.x + d.x, o.y + d.y});
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Non-finite or zero steps keep the picture angle.
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return pictureAngle;
  return std::atan2(dy, dx);
}

// originFraction is where the axes' origin falls in the returned image, as fractions from its
// top-left. E.g. low = (−1, −1), size = (4, 3) and origin at plane (1, 0.5) give (0.5, 0.5).
QImage TData::PlaneFrame(const QImage& frame, TPointD& originFraction, TPointD& size) const {
  if (!calibration_) return {};
  TPointD low;
  QImage out = RectifiedPicture(plane_, *calibration_, frame, low, size);
  if (out.isNull()) return out;
  const TPointD o = ToPlane(GetOrigin());
  originFraction = {(o.x - low.x) / size.x, (low.y + size.y - o.y) / size.y};
  return out;
}

double TData::GetAxisAngle() const {
  // The moving frame has no axis rotation, so transparent mode reports 0.
  return TransparentMode() ? 0.0 : repereFixe_->XAxisAngle;
}

TPointD TData::GetOrigin() const {
  return TransparentMode() ? TPointD{} : repereFixe_->CurrentOrigin();
}

bool TData::DirectX() const {
  return TransparentMode() ? transparent_->DirectXAxisDirection : repereFixe_->DirectXAxisDirection;
}

bool TData::DirectY() const {
  return TransparentMode() ? transparent_->DirectYAxisDirection : repereFixe_->DirectYAxisDirection;
}

// Transparent mode counts as one placed origin.
int TData::OriginPlaced() const {
  return TransparentMode() ? 1 : repereFixe_->OriginePointsNumber;
}

TPolyContainer& TData::ActiveStore() {
  // The static_cast gives both branches of the conditional the base type.
  return TransparentMode() ? static_cast<TPolyContainer&>(*tspStore_) : *fixedStore_;
}

const TPolyContainer& TData::ActiveStore() const {
  return TransparentMode() ? static_cast<const TPolyContainer&>(*tspStore_) : *fixedStore_;
}

// A fixed-store mark is removed alone; a transparent mark also drops its frame's origin, both
// inside one undo group. A mark of neither store gives false.
bool TData::DeleteMark(TMarque* m) {
  if (!m) return false;
  if (m->Store() == fixedStore_.get()) return fixedStore_->RemoveMark(m, haDeleteMark);
  if (m->Store() != tspStore_.get()) return false;
  THistorique& h = ActiveHistory();
  h.BeginGroup();
  const int frame = m->FrameNumber();
  const bool removed = tspStore_->RemoveMark(m, haDeleteMark);
  if (removed) transparent_->RemoveOriginOfFrame(frame);
  h.EndGroup();
  return removed;
}

// Removes every mark of a store, containers from last to first and marks
// from last to first within each.
static void RemoveAllMarks(TPolyContainer& store) {
  const auto& containers = store.Containers();
  // i-- > 0 tests before decrementing, so the unsigned i runs from size − 1 down to 0 without
  // wrapping.
  for (std::size_t i = containers.size(); i-- > 0;) {
    TContainer& c = *containers[i];
    // A refused removal ends the loop, so it cannot spin on the same mark.
    while (c.MarkCount() > 0)
      if (!store.RemoveMark(c.Marks().back().get(), haDeleteMark)) break;
  }
}

void TData::EraseAllMarks() {
  // Only the marking and origin tools clear the fixed store, and only the transparent tool clears
  // the transparent store and its origins; any other tool does nothing. Each case forms one undo
  // group.
  if (tool_ == otMarque || tool_ == otOrigine) {
    THistorique& h = ActiveHistory();
    h.BeginGroup();
    RemoveAllMarks(*fixedStore_);
    // Order numbering restarts at 0 once the fixed store is empty.
    fixedStore_->SetCurrentMarkOrderNumber(0);
    h.EndGroup();
  } else if (tool_ == otTsp) {
    THistorique& h = ActiveHistory();
    h.BeginGroup();
    RemoveAllMarks(*tspStore_);
    // Origins are removed from the back, with one recorded removal each.
    while (!transparent_->Origins().empty())
      transparent_->RemoveOrigin(transparent_->Origins().back().get(), haRemoveOrigin);
    // The view and the rectangle are recomputed once the origins are gone.
    InvalidateCurrent();
    transparent_->ComputeRect();
    h.EndGroup();
  }
}

void TData::EraseOrigin() {
  if (tool_ == otMarque || tool_ == otOrigine) repereFixe_->RemoveOriginPoint();
}

void TData::EraseScale() {
  echelle_->RemoveLastPoint();
  echelle_->RemoveLastPoint();
}

void TData::EraseAll() {
  // One group covers the scale, the marks and the origin point; EraseAllMarks opens its own group
  // inside this one.
  THistorique& h = ActiveHistory();
  h.BeginGroup();
  EraseScale();
  EraseAllMarks();
  if (tool_ != otTsp) repereFixe_->RemoveOriginPoint();
  h.EndGroup();
}

void TData::EraseFrame(int frame) {
  // Drops the frame's transparent mark of order 0, together with its origin, and the fixed store's
  // marks of that frame, then clears both mark histories, so undo does not reach back across this
  // erase.
  if (TContainer* c = tspStore_->FindContainer(frame))
    if (TMarque* m = c->FindOrder(0))
      if (tspStore_->RemoveMark(m, haDeleteMark)) transparent_->RemoveOriginOfFrame(frame);
  fixedStore_->ClearFrame(frame);
  histories_[hiFixed]->Clear();
  histories_[hiTransparent]->Clear();
}

void TData::ImportMarks(const TMatricePointD& positions, const TMatriceI& frames) {
  THistorique& h = ActiveHistory();
  h.BeginGroup();
  // positions[k][i] with frames[k][i] puts point k on that frame. Negative frames are skipped, and
  // each row stops at the shorter of the two. Renumber runs after the group closes.
  for (std::size_t k = 0; k < frames.size() && k < positions.size(); ++k)
    for (std::size_t i = 0; i < frames[k].size() && i < positions[k].size(); ++i)
      if (frames[k][i] >= 0)
        fixedStore_->SetMarkAt(static_cast<int>(k), frames[k][i], positions[k][i]);
  h.EndGroup();
  fixedStore_->Renumber();
}

void TData::SetMarkAt(int k, int frame, TPointD p) {
  fixedStore_->SetMarkAt(k, frame, p);
}

void TData::RefreshScreenPositions() {
  fixedStore_->RefreshScreenPositions();
  tspStore_->RefreshScreenPositions();
  transparent_->ComputeRect();
  repereFixe_->ComputeAxisLines();
  echelle_->ComputeScreenPoints();
}

THistorique& TData::ActiveHistory() {
  // Without a view the mode is taken as mvRepereFixe.
  const TModeVideo mode = view_ ? view_->WorkMode() : mvRepereFixe;
  // The scale tool picks the scale history, and the origin tool in fixed mode the axes history.
  // Otherwise transparent mode gets its own history and everything else the fixed history.
  if ((mode == mvRepereFixe || mode == mvTransparent) && tool_ == otEchelle)
    return *histories_[hiScale];
  if (mode == mvRepereFixe && tool_ == otOrigine) return *histories_[hiRepere];
  if (mode == mvTransparent) return *histories_[hiTransparent];
  return *histories_[hiFixed];
}

void TData::Undo() {
  // Repaints and refreshes the cursor after the history applies its entry.
  ActiveHistory().Undo();
  Repaint();
  RefreshCursor();
}

QString TData::UndoCaption() {
  return ActiveHistory().UndoCaption();
}

// Searches the owned objects first, then the marks of each store, then the frame's origins; that
// last search's result, possibly null, is returned.
THistObject* TData::FindById(int id) {
  if (repereFixe_->Id == id) return repereFixe_.get();
  if (transparent_->Id == id) return transparent_.get();
  if (echelle_->Id == id) return echelle_.get();
  if (calibrationState_->Id == id) return calibrationState_.get();
  if (fixedStore_->Id == id) return fixedStore_.get();
  if (tspStore_->Id == id) return tspStore_.get();
  if (TMarque* m = fixedStore_->FindMarkById(id)) return m;
  if (TMarque* m = tspStore_->FindMarkById(id)) return m;
  return transparent_->FindOriginById(id);
}

// Builds a fresh object of the same kind without copying object's state; a mark is built for the
// same axes and store and keeps its frame number. Unknown kinds give null.
std::unique_ptr<THistObject> TData::MakeSnapshot(const THistObject& object) {
  switch (object.Kind) {
    case hkEchelle:
      return std::make_unique<TEchelle>(nullptr);
    case hkMarqueRep:
    case hkMarqueTsp: {
      // A reference dynamic_cast throws std::bad_cast if the kind and the type disagree.
      const auto& m = dynamic_cast<const TMarque&>(object);
      std::unique_ptr<TMarque> s;
      if (object.Kind == hkMarqueRep)
        s = std::make_unique<TMarqueRep>(m.Repere(), m.Store());
      else
        s = std::make_unique<TMarqueTsp>(m.Repere(), m.Store());
      s->SetSnapshotFrame(m.FrameNumber());
      return s;
    }
    case hkOrigine:
      return std::make_unique<TOrigine>();
    case hkPolyMarqueImgRep:
      return std::make_unique<TPolyMarqueImgRep>(nullptr, repereFixe_.get());
    case hkPolyMarqueImgTsp:
      return std::make_unique<TPolyMarqueImgTsp>(nullptr, transparent_.get());
    case hkRepereFixe:
      return std::make_unique<TRepereFixe>(nullptr);
    case hkTransparent:
      return std::make_unique<TTransparent>(nullptr);
    case hkCalibration:
      return std::make_unique<TCalibrationState>();
    default:
      return nullptr;
  }
}

// Runs after an undo has restored live. A mark that was created or placed is removed again, and
// any other mark change refreshes its screen point. An added or dropped origin is removed. Other
// kinds recompute their derived geometry.
void TData::ApplyUndo(THistObject& live, int action) {
  switch (live.Kind) {
    case hkEchelle:
      echelle_->ComputeScreenPoints();
      InvalidateBoth();
      break;
    case hkMarqueRep:
    case hkMarqueTsp: {
      auto& m = static_cast<TMarque&>(live);
      TPolyContainer& store = live.Kind == hkMarqueRep ? static_cast<TPolyContainer&>(*fixedStore_)
                                                       : static_cast<TPolyContainer&>(*tspStore_);
      if (action == haCreateMarkAt)
        store.RemoveMark(&m, haDeleteMark);
      else if (action == haPlaceMark)
        store.RemoveMark(&m, haRemoveLastMark);
      else {
        m.RefreshScreenPoint();
        InvalidateCurrent();
      }
      break;
    }
    case hkOrigine: {
      auto& o = static_cast<TOrigine&>(live);
      if (action == haAddOrigin)
        transparent_->RemoveOrigin(&o, haDeleteMark);
      else if (action == haDropOrigin)
        transparent_->RemoveOrigin(&o, haRemoveLastMark);
      // Runs whatever the action, because the set of origins may have changed.
      transparent_->ComputeRect();
      tspStore_->RefreshScreenPositions();
      RefreshCursor();
      break;
    }
    case hkPolyMarqueImgRep:
    case hkPolyMarqueImgTsp:
      InvalidateCurrent();
      break;
    case hkRepereFixe:
      repereFixe_->ComputeAxisLines();
      InvalidateCurrent();
      Raise(OnRepereChange);
      break;
    case hkTransparent:
      transparent_->ComputeRect();
      tspStore_->RefreshScreenPositions();
      InvalidateCurrent();
      break;
    case hkCalibration:
      ApplyCalibrationState();
      break;
    default:
      break;
  }
}

// Undoes a removal by re-inserting the snapshot: a deleted mark goes back as a creation and a
// removed last mark as a placement, and origins likewise. For any other action the snapshot is
// freed when this returns.
void TData::ApplyUndoRemoval(std::unique_ptr<THistObject> snapshot, int action) {
  if (!snapshot) return;
  switch (snapshot->Kind) {
    case hkMarqueRep:
    case hkMarqueTsp: {
      TPolyContainer& store = snapshot->Kind == hkMarqueRep
                                  ? static_cast<TPolyContainer&>(*fixedStore_)
                                  : static_cast<TPolyContainer&>(*tspStore_);
      auto m = Downcast<TMarque>(snapshot);
      // A refused re-insertion frees the snapshot with m.
      if (action == haDeleteMark)
        store.InsertMark(std::move(m), haCreateMarkAt);
      else if (action == haRemoveLastMark)
        store.InsertMark(std::move(m), haPlaceMark);
      break;
    }
    case hkOrigine: {
      // After Downcast, snapshot is empty only if the type matched.
      auto o = Downcast<TOrigine>(snapshot);
      if (action == haRemoveOrigin)
        transparent_->AddOrigin(std::move(o), haAddOrigin);
      else if (action == haRemoveLastOrigin)
        transparent_->AddOrigin(std::move(o), haPlaceMark);
      // Runs even when the action matched neither case.
      transparent_->ComputeRect();
      tspStore_->RefreshScreenPositions();
      RefreshCursor();
      break;
    }
    default:
      break;  // nothing else is recorded as a removal
  }
}

}  // namespace mlb
