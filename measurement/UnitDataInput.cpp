// The pointing input of the measurement data: mouse presses, moves and
// releases and keys from the video view, dispatched on the work mode and the
// active tool, and the cursor of the tool.
#include <algorithm>
#include <cstdlib>

#include "common/UnitPalette.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

// A mark is hit within 3 px on each axis, a 7 × 7 pixel square.
constexpr int kMarkHit = 3;  // half-width of a mark's hit square, pixels

// Index in the all-marks list of the first mark whose hit square holds p.
int HitMark(const TPolyContainer& store, TPoint p) {
  // When marks overlap, the one earliest in the all-marks list wins.
  const auto& marks = store.AllMarks();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const TPoint s = marks[i]->ScreenPoint();
    if (std::abs(s.x - p.x) <= kMarkHit && std::abs(s.y - p.y) <= kMarkHit)
      return static_cast<int>(i);
  }
  return -1;
}

// Only these two work modes take pointing; mouse events in any other mode do nothing.
bool PointingMode(TModeVideo m) {
  return m == mvRepereFixe || m == mvTransparent;
}

}  // namespace

void TData::MouseDown(int button, TShiftState /*shift*/, int x, int y) {
  TPolyContainer& store = ActiveStore();
  // A press during a drag is ignored, for example when Return stands in for the mouse.
  if (store.Dragging || !view_) return;
  const TModeVideo mode = view_->WorkMode();
  if (!PointingMode(mode)) return;
  const TPoint p{x, y};
  const bool left = button == mbLeft, right = button == mbRight;
  switch (tool_) {
    case otEchelle:
      if (left) echelle_->LeftPress(p);
      if (right) echelle_->RightPress();
      break;
    case otMarque:
      if (mode != mvRepereFixe) break;
      // The view is repainted only when the store reports that a mark was placed or removed.
      if ((left && PlaceMark(p)) || (right && RemoveLastMark())) Repaint();
      break;
    case otOrigine:
      if (mode != mvRepereFixe) break;
      if (left) repereFixe_->LeftPress(p);
      if (right) repereFixe_->RemoveOriginPoint();
      break;
    case otDeplacer:
      if (left) MovePress(store, p);
      break;
    case otEffacer:
      if (left) ErasePress(store, p);
      if (right) EraseCurrentFrameMarks();
      break;
    case otTsp:
      if (mode != mvTransparent) break;
      if (left) {
        // Stage 2 is when the overlay places marks. Repainting here happens only if the press in
        // that stage changed the mark count.
        const bool marking = transparent_->LayerStage() == 2;
        const int before = tspStore_->MarkCount();
        transparent_->LeftPress(p);
        if (marking && tspStore_->MarkCount() != before) Repaint();
      } else if (right) {
        const int before = tspStore_->MarkCount();
        transparent_->RightPress();
        if (tspStore_->MarkCount() != before) Repaint();
      }
      break;
    default:
      break;
  }
}

void TData::MouseMove(TShiftState /*shift*/, int x, int y) {
  // The pointer is stored before any check, so the scale's rubber line follows it as soon as the
  // mode allows drawing.
  pointer_ = {x, y};
  if (!view_) return;
  const TModeVideo mode = view_->WorkMode();
  if (!PointingMode(mode)) return;
  const TPoint p{x, y};
  TPolyContainer& store = ActiveStore();
  switch (tool_) {
    case otEchelle:
      echelle_->Move(p);
      break;
    case otOrigine:
      if (mode == mvRepereFixe) repereFixe_->Move(p);
      break;
    case otDeplacer:
      MoveMove(store, p);
      break;
    case otEffacer:
      EraseMove(store, p);
      break;
    case otTsp:
      if (mode == mvTransparent) transparent_->Move(p);
      break;
    default:
      break;
  }
}

void TData::MouseUp(int /*button*/, TShiftState /*shift*/, int x, int y) {
  if (!view_) return;
  const TModeVideo mode = view_->WorkMode();
  if (!PointingMode(mode)) return;
  TPolyContainer& store = ActiveStore();
  switch (tool_) {
    case otEchelle:
      echelle_->Release();
      break;
    case otOrigine:
      if (mode == mvRepereFixe) repereFixe_->Release();
      break;
    case otDeplacer:
      store.Dragging = false;
      SetCursorName(QStringLiteral("Deplacer"));
      break;
    case otEffacer:
      EraseRelease(store);
      break;
    case otTsp:
      if (mode == mvTransparent) transparent_->Release();
      break;
    default:
      break;
  }
  pointer_ = {x, y};
}

void TData::MovePress(TPolyContainer& store, TPoint p) {
  if (store.Dragging || store.RubberBand) return;
  const int i = HitMark(store, p);
  if (i < 0) return;
  // The mark's position is recorded once, before the drag starts, so a single undo puts it back
  // where it was.
  Record(store.AllMarks()[static_cast<std::size_t>(i)], haMove);
  store.Dragging = true;
  store.DragIndex = i;
}

void TData::MoveMove(TPolyContainer& store, TPoint p) {
  const auto& marks = store.AllMarks();
  // The index is checked against the current list, which may have shrunk since it was stored.
  if (store.Dragging && store.DragIndex >= 0 && store.DragIndex < static_cast<int>(marks.size())) {
    TMarque* m = marks[static_cast<std::size_t>(store.DragIndex)];
    // The screen position is turned into normalised image coordinates; the screen point is then
    // derived again from them.
    m->SetImagePosition(view_->ScreenToNormalized(p));
    m->RefreshScreenPoint();
    InvalidateCurrent();
    Repaint();
    return;
  }
  // Outside a drag, DragIndex holds the hovered mark, or -1 for none, and the cursor shows whether
  // a mark can be taken.
  store.DragIndex = HitMark(store, p);
  SetCursorName(store.DragIndex >= 0 ? QStringLiteral("Selection") : QStringLiteral("Deplacer"));
}

void TData::ErasePress(TPolyContainer& store, TPoint p) {
  if (store.Dragging || store.RubberBand) return;
  const int i = HitMark(store, p);
  if (i >= 0) {
    // A hit mark is deleted at once; a press on empty space starts a rubber band from the press
    // point instead.
    DeleteMark(store.AllMarks()[static_cast<std::size_t>(i)]);
    store.DragIndex = -1;
    Repaint();
    return;
  }
  store.RubberBand = true;
  store.RubberBandRect = {p.x, p.y, p.x, p.y};
}

void TData::EraseMove(TPolyContainer& store, TPoint p) {
  if (store.RubberBand) {
    store.RubberBandRect.right = p.x;
    store.RubberBandRect.bottom = p.y;
    Repaint();
    return;
  }
  SetCursorName(HitMark(store, p) >= 0 ? QStringLiteral("SelGomme") : QStringLiteral("Gomme"));
}

void TData::EraseRelease(TPolyContainer& store) {
  if (store.RubberBand) {
    store.RubberBand = false;
    const TRect& r = store.RubberBandRect;
    const int l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
    const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    THistorique& h = ActiveHistory();
    // The group makes every deletion inside the band a single undo step; the band's edges count as
    // inside.
    h.BeginGroup();
    // From the last mark to the first: deleting never shifts the marks still to visit.
    for (int i = store.MarkCount() - 1; i >= 0; --i) {
      if (i >= store.MarkCount()) continue;  // a transparent deletion may take more
      TMarque* m = store.AllMarks()[static_cast<std::size_t>(i)];
      const TPoint s = m->ScreenPoint();
      if (s.x >= l && s.x <= rt && s.y >= t && s.y <= b) DeleteMark(m);
    }
    h.EndGroup();
  }
  SetCursorName(QStringLiteral("Gomme"));
  Repaint();
}

void TData::EraseCurrentFrameMarks() {
  if (!view_) return;
  // In transparent mode only the order-0 mark of that frame's container is deleted; otherwise the
  // fixed store clears the whole frame.
  const int frame = view_->PhysicalFrame();
  THistorique& h = ActiveHistory();
  h.BeginGroup();
  if (TransparentMode()) {
    if (TContainer* c = tspStore_->FindContainer(frame))
      if (TMarque* m = c->FindOrder(0)) DeleteMark(m);
  } else {
    fixedStore_->ClearFrame(frame);
  }
  h.EndGroup();
  Repaint();
}

void TData::KeyDown(int key, TShiftState shift) {
  if (!view_) return;
  const TModeVideo mode = view_->WorkMode();
  if (mode == mvCapture) return;
  // Ctrl steps backwards through the palette.
  const int step = (shift & ssCtrl) ? -1 : 1;
  int digit = -1;
  if (key >= vk0 && key <= vk9) digit = key - vk0;
  if (key >= vkNumpad0 && key <= vkNumpad9) digit = key - vkNumpad0;
  // Colour keys work in every mode except capture. Key 0 cycles the element colour, and keys 1 to
  // 9 cycle the colour of mark order digit - 1; key 3 changes order 2.
  if (digit == 0) {
    ElementColor = PaletteColor(PaletteIndex(ElementColor) + step);
    Repaint();
  } else if (digit > 0) {
    SetMarkColor(digit - 1, PaletteColor(PaletteIndex(MarkColor(digit - 1)) + step));
    Repaint();
  }
  if (!PointingMode(mode)) return;
  switch (key) {
    case vkReturn: {
      // With the view tool active, Return does nothing. With the origin tool it enters the point
      // under the pointer; otherwise Return alternates between a simulated press and release at
      // the pointer.
      if (view_->ViewToolActive()) break;
      const TPoint p = view_->PointerPosition();
      if (tool_ == otOrigine) {
        repereFixe_->Enter(p);
        break;
      }
      // In overlay stage 1, Return releases instead of pressing.
      const bool overlayDragged = tool_ == otTsp && transparent_->LayerStage() == 1;
      if (!ActiveStore().Dragging && !overlayDragged)
        MouseDown(mbLeft, shift, p.x, p.y);
      else
        MouseUp(mbLeft, shift, p.x, p.y);
      break;
    }
    case vkMenu:
      if (tool_ == otMarque) SetCurrentMarkOrderNumber(CurrentMarkOrderNumber() + 1);
      break;
    case vk6:
    case vkSubtract:
    case vkOemMinus:
      if (tool_ == otTsp) transparent_->Shrink();
      break;
    case vkAdd:
    case vkOemPlus:
      if (tool_ == otTsp) transparent_->Grow();
      break;
    case vkA:
      // Ctrl+A undoes the active history.
      if (shift & ssCtrl) {
        Undo();
        Repaint();
      }
      break;
    default:
      break;
  }
}

QString TData::ToolCursor() const {
  switch (tool_) {
    case otEchelle:
      return QStringLiteral("Echelle");
    case otMarque: {
      if (MarksNumberPerFrame() == 1) return QStringLiteral("Marque");
      // The cursor names the next order as (order + 1) modulo 10, so order 9 shows "Marque0"; with
      // one mark per frame the plain name is used.
      return QStringLiteral("Marque") + QString::number((CurrentMarkOrderNumber() + 1) % 10);
    }
    case otOrigine:
      return QStringLiteral("Origine");
    case otTsp:
      // The marking cursor appears in overlay stage 2; every other stage shows panning.
      return transparent_->LayerStage() == 2 ? QStringLiteral("Marque") : QStringLiteral("Pan");
    default:
      return QString();
  }
}

}  // namespace mlb
