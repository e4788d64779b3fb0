/*
 * Implements marks, the containers that hold the marks of one frame, and the two stores that own
 * them. A store owns its containers and each container owns its marks. The store's allMarks_ and
 * markById_ hold plain pointers that Register and Unregister keep in step, and containerByFrame_
 * finds a container by its frame. Placing, moving and removing marks all go through the store,
 * which records each change in the data's history and raises its change events. Undo snapshots are
 * copies built by Assign. A container's rank is computed only when first read after Renumber has
 * marked the ranks stale.
 */
#include "measurement/UnitMarques.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitPalette.h"
#include "common/UnitText.h"
#include "measurement/UnitData.h"
#include "measurement/UnitRepere.h"

namespace mlb {

// Order numbers start at 0 but the name counts from 1, so order 0 gets the resource text followed
// by "1".
QString DefaultPointName(int orderNumber) {
  return Tr("bodu číslo") + QString::number(orderNumber + 1);
}

// ---------------------------------------------------------------- TMarque

TMarque::TMarque(TRepere* repere, TPolyContainer* store) : repere_(repere), store_(store) {}

// Both positions are read through the virtual getters, so the derived one is taken as computed
// against the frame of reference at copy time.
void TMarque::Assign(const THistObject& source) {
  THistObject::Assign(source);
  if (auto* m = dynamic_cast<const TMarque*>(&source)) {
    MarkOrderNumber = m->MarkOrderNumber;
    imagePos_ = m->GetImagePosition();
    relativePos_ = m->GetRelativePosition();
  }
}

// Only the image and relative positions are compared, not the order number. Comparing against an
// object that is not a mark gives false.
bool TMarque::SameAs(const THistObject& other) const {
  auto* m = dynamic_cast<const TMarque*>(&other);
  return m && SamePoint(GetImagePosition(), m->GetImagePosition()) &&
         SamePoint(GetRelativePosition(), m->GetRelativePosition());
}

// Only a real change invalidates the current data, so setting the same point again costs no
// recomputation.
void TMarque::SetRelativePosition(TPointD p) {
  const bool changed = !SamePoint(p, relativePos_);
  relativePos_ = p;
  if (changed && store_ && store_->Data()) store_->Data()->InvalidateCurrent();
}

void TMarque::SetImagePosition(TPointD p) {
  const bool changed = !SamePoint(p, imagePos_);
  imagePos_ = p;
  if (changed && store_ && store_->Data()) store_->Data()->InvalidateCurrent();
}

// The screen point is a cache. It stays as it was when the store has no data or view, as with undo
// snapshots.
void TMarque::RefreshScreenPoint() {
  if (store_ && store_->Data() && store_->Data()->View())
    screen_ = store_->Data()->View()->NormalizedToScreen(GetImagePosition());
}

// A snapshot has no container, so it falls back to savedFrame_, which is -1 until SetSnapshotFrame
// sets it.
int TMarque::FrameNumber() const {
  return container_ ? container_->MarksContainerFrameNumber : savedFrame_;
}

// The relative position is derived as image minus origin, with origin (0,0) when there is no frame
// of reference. For example, image (0.5,0.4) with origin (0.1,0.1) gives (0.4,0.3).
TPointD TMarqueRep::GetRelativePosition() const {
  return imagePos_ - (repere_ ? repere_->CurrentOrigin() : TPointD{});
}

// Goes through SetImagePosition so that the change check and the invalidation still apply.
void TMarqueRep::SetRelativePosition(TPointD p) {
  SetImagePosition(p + (repere_ ? repere_->CurrentOrigin() : TPointD{}));
}

// The image position is derived from the stored relative position, so moving the overlay origin
// moves every transparent mark with it.
TPointD TMarqueTsp::GetImagePosition() const {
  return relativePos_ + (repere_ ? repere_->CurrentOrigin() : TPointD{});
}

void TMarqueTsp::SetImagePosition(TPointD p) {
  SetRelativePosition(p - (repere_ ? repere_->CurrentOrigin() : TPointD{}));
}

// ---------------------------------------------------------------- TContainer

TContainer::TContainer(TRepere* repere, TPolyContainer* store, int frame)
    : MarksContainerFrameNumber(frame), repere_(repere), store_(store) {}

// Reading markNumber_ through the accessor may first renumber the source's store. AssignMarks then
// deep-copies the marks.
void TContainer::Assign(const THistObject& source) {
  THistObject::Assign(source);
  if (auto* c = dynamic_cast<const TContainer*>(&source)) {
    MarksContainerFrameNumber = c->MarksContainerFrameNumber;
    markNumber_ = c->MarksContainerMarkNumber();
    AssignMarks(*c);
  }
}

// Deep copy: marks are reused or created by index, registered with the store
// and given their screen point.
void TContainer::AssignMarks(const TContainer& c) {
  // A container without a store cannot create marks, so only the frame and rank copied above
  // change.
  if (!store_) return;
  // Surplus marks are freed first and the rest are reused by index. For example, 3 own marks
  // against 2 in the source leaves the first two, which are then overwritten.
  marks_.resize(std::min(marks_.size(), c.marks_.size()));
  for (std::size_t i = 0; i < c.marks_.size(); ++i) {
    if (i == marks_.size()) {
      // New marks come from the store's factory so that they match the store's mark class.
      marks_.push_back(store_->NewMark());
      marks_.back()->container_ = this;
    }
    TMarque& m = *marks_[i];
    m.Assign(*c.marks_[i]);
    // Register puts the mark back at the list slot copied into its ListIndex, or appends it when
    // that slot is out of range.
    store_->Register(&m);
    m.RefreshScreenPoint();
  }
}

// Equal means the same frame, the same rank, the same number of marks, and marks that are pairwise
// equal in list order.
bool TContainer::SameAs(const THistObject& other) const {
  auto* c = dynamic_cast<const TContainer*>(&other);
  if (!c || MarksContainerFrameNumber != c->MarksContainerFrameNumber ||
      MarksContainerMarkNumber() != c->MarksContainerMarkNumber() ||
      marks_.size() != c->marks_.size())
    return false;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (!marks_[i]->SameAs(*c->marks_[i])) return false;
  return true;
}

// This is const but can trigger the lazy renumbering of the whole store before the rank is
// returned.
int TContainer::MarksContainerMarkNumber() const {
  if (store_) store_->EnsureNumbered();
  return markNumber_;
}

// Linear search. Returns null when this frame has no mark of order k.
TMarque* TContainer::FindOrder(int k) const {
  for (const auto& m : marks_)
    if (m->MarkOrderNumber == k) return m.get();
  return nullptr;
}

bool TContainer::Holds(const TMarque* m) const {
  return std::any_of(marks_.begin(), marks_.end(), [m](const auto& p) { return p.get() == m; });
}

void TContainer::Append(std::unique_ptr<TMarque> m) {
  m->container_ = this;
  marks_.push_back(std::move(m));
}

// Returns null when the mark is not in this container.
std::unique_ptr<TMarque> TContainer::Take(TMarque* m) {
  for (auto it = marks_.begin(); it != marks_.end(); ++it)
    if (it->get() == m) {
      std::unique_ptr<TMarque> owned = std::move(*it);
      marks_.erase(it);
      return owned;
    }
  return nullptr;
}

// ---------------------------------------------------------------- TPolyContainer

TPolyContainer::TPolyContainer(TData* data, TRepere* repere) : data_(data), repere_(repere) {
  allMarks_.reserve(1024);
  containers_.reserve(1024);
  // Fills the names for the default of one point per frame.
  DefaultNames();
}

TPolyContainer::~TPolyContainer() = default;

void TPolyContainer::DefaultNames() {
  Names.clear();
  for (int i = 0; i < marksPerFrame_; ++i) Names << DefaultPointName(i);
}

// The pointer lists are emptied before the containers are rebuilt, because AssignMarks registers
// every copied mark again. The drag and rubber-band state is not copied.
void TPolyContainer::Assign(const THistObject& source) {
  THistObject::Assign(source);
  auto* s = dynamic_cast<const TPolyContainer*>(&source);
  if (!s) return;
  MarksIsAllDrawn = s->MarksIsAllDrawn;
  marksPerFrame_ = s->marksPerFrame_;
  MarksNumberToDraw = s->MarksNumberToDraw;
  currentOrder_ = s->currentOrder_;
  MarksNumberPosition = s->MarksNumberPosition;
  Names = s->Names;
  allMarks_.clear();
  markById_.clear();
  AssignContainers(*s);
}

// Compares every setting, then the marks in list order and the containers in list order.
bool TPolyContainer::SameAs(const THistObject& other) const {
  auto* s = dynamic_cast<const TPolyContainer*>(&other);
  if (!s || MarksIsAllDrawn != s->MarksIsAllDrawn || marksPerFrame_ != s->marksPerFrame_ ||
      MarksNumberToDraw != s->MarksNumberToDraw || currentOrder_ != s->currentOrder_ ||
      MarksNumberPosition != s->MarksNumberPosition || Names != s->Names ||
      allMarks_.size() != s->allMarks_.size() || containers_.size() != s->containers_.size())
    return false;
  for (std::size_t i = 0; i < allMarks_.size(); ++i)
    if (!allMarks_[i]->SameAs(*s->allMarks_[i])) return false;
  for (std::size_t i = 0; i < containers_.size(); ++i)
    if (!containers_[i]->SameAs(*s->containers_[i])) return false;
  return true;
}

void TPolyContainer::AssignContainers(const TPolyContainer& src) {
  // Uses the same trim-and-reuse by index as AssignMarks, with new containers made by this store's
  // factory.
  containers_.resize(std::min(containers_.size(), src.containers_.size()));
  for (std::size_t i = 0; i < src.containers_.size(); ++i) {
    if (i == containers_.size())
      containers_.push_back(NewContainer(src.containers_[i]->MarksContainerFrameNumber));
    containers_[i]->Assign(*src.containers_[i]);
  }
  // The frame map is rebuilt because reused containers may now carry other frames.
  ReindexContainers();
  Renumber();
}

void TPolyContainer::ReindexContainers() {
  containerByFrame_.clear();
  // try_emplace keeps the first container when two containers share a frame.
  for (const auto& c : containers_)
    containerByFrame_.try_emplace(c->MarksContainerFrameNumber, c.get());
}

TContainer* TPolyContainer::FindContainer(int frame) const {
  const auto it = containerByFrame_.find(frame);
  return it == containerByFrame_.end() ? nullptr : it->second;
}

TContainer* TPolyContainer::FindOrCreateContainer(int frame) {
  if (TContainer* c = FindContainer(frame)) return c;
  // A new container is appended to the list and indexed by its frame. Its creation marks the ranks
  // stale.
  containers_.push_back(NewContainer(frame));
  TContainer* c = containers_.back().get();
  containerByFrame_.emplace(frame, c);
  Renumber();
  return c;
}

TMarque* TPolyContainer::FindMarkById(int id) const {
  const auto it = markById_.find(id);
  return it == markById_.end() ? nullptr : it->second;
}

// A mark whose ListIndex is in range is inserted at that slot, so a mark restored by undo takes
// back its place. Otherwise it is appended and ListIndex becomes its position. For example, with 5
// marks and ListIndex 2, it goes before the old third mark.
void TPolyContainer::Register(TMarque* m) {
  const int n = static_cast<int>(allMarks_.size());
  if (m->ListIndex >= 0 && m->ListIndex < n) {
    allMarks_.insert(allMarks_.begin() + m->ListIndex, m);
  } else {
    m->ListIndex = n;
    allMarks_.push_back(m);
  }
  markById_[m->Id] = m;
  if (data_) {
    data_->InvalidateCurrent();
    data_->Raise(data_->OnMarksChange);
  }
}

void TPolyContainer::Unregister(TMarque* m) {
  // Marks leave mostly from the end of the list: search backwards.
  const auto rit = std::find(allMarks_.rbegin(), allMarks_.rend(), m);
  if (rit == allMarks_.rend()) return;
  // next(rit).base() turns the reverse iterator into a forward one pointing at the same mark. Its
  // position is saved in ListIndex for a later Register.
  const auto it = std::next(rit).base();
  m->ListIndex = static_cast<int>(it - allMarks_.begin());
  allMarks_.erase(it);
  markById_.erase(m->Id);
  if (data_) {
    data_->InvalidateCurrent();
    data_->Raise(data_->OnMarksChange);
  }
}

// Containers with marks are ranked by frame. Empty ones sort after them all, with a key of one
// past the frame count, or INT_MAX without a view. The stable sort keeps list order among equal
// keys. For example, frames 7 (marks), 3 (empty) and 5 (marks) get ranks 1, 2 and 0.
void TPolyContainer::EnsureNumbered() const {
  if (!numbersStale_) return;
  numbersStale_ = false;
  const int emptyKey =
      (data_ && data_->View()) ? data_->View()->FrameCount() + 1 : std::numeric_limits<int>::max();
  std::vector<std::pair<int, TContainer*>> order;
  order.reserve(containers_.size());
  for (const auto& c : containers_)
    order.emplace_back(c->MarkCount() > 0 ? c->MarksContainerFrameNumber : emptyKey, c.get());
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t r = 0; r < order.size(); ++r) order[r].second->markNumber_ = static_cast<int>(r);
}

void TPolyContainer::GoToNext() {
  if (!data_ || !data_->View()) return;
  TMeasureView& view = *data_->View();
  // Steps forward by the configured number of frames between two marks, counted in logical frames.
  view.GoToLogicalFrame(view.LogicalFrame() + data_->FramesNumberBetweenTwoMarks);
}

// Steps shared by both stores: the container of the current frame (created
// when missing), the duplicate check, then a new registered and recorded mark.
TMarque* TPolyContainer::NewMarkOnCurrentFrame(TPoint screen) {
  if (!data_ || !data_->View()) return nullptr;
  TMeasureView& view = *data_->View();
  // The container is keyed by the physical frame. It may be created here and stay empty if the
  // duplicate check below refuses the mark.
  TContainer* c = FindOrCreateContainer(view.PhysicalFrame());
  const int k = currentOrder_;
  // Each frame holds at most one mark per order number. A duplicate shows an information message
  // and nothing is placed.
  if (c->FindOrder(k)) {
    TMessage(icInformation)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Podobná značka již na tomto obrázku existuje."))
        .Execute();
    return nullptr;
  }
  std::unique_ptr<TMarque> owned = NewMark();
  TMarque* m = owned.get();
  Register(m);
  m->SetImagePosition(view.ScreenToNormalized(screen));
  m->RefreshScreenPoint();
  m->MarkOrderNumber = k;
  c->Append(std::move(owned));
  // The mark is recorded as a placement only once it is positioned and held by its container.
  data_->Record(m, haPlaceMark);
  Renumber();
  return m;
}

bool TPolyContainer::PlaceMark(TPoint screen) {
  TMarque* m = NewMarkOnCurrentFrame(screen);
  if (!m) return false;
  const int k = m->MarkOrderNumber;
  // After the last order number of a frame the view moves on, and k + 1 wraps to 0 in
  // SetCurrentMarkOrderNumber. For example, with 3 per frame, placing order 2 goes to the next
  // frame with order 0.
  if (k + 1 == marksPerFrame_) GoToNext();
  SetCurrentMarkOrderNumber(k + 1);
  return true;
}

TContainer* TPolyContainer::AppendLoadedContainer(int frame, int markNumber) {
  containers_.push_back(NewContainer(frame));
  TContainer* c = containers_.back().get();
  // The stored rank is kept. Renumber is not called, so the rank stands until the next change.
  c->markNumber_ = markNumber;
  containerByFrame_.try_emplace(frame, c);
  return c;
}

void TPolyContainer::AppendLoadedMark(TContainer* c, int orderNumber, TPointD storedPosition) {
  std::unique_ptr<TMarque> owned = NewMark();
  TMarque* m = owned.get();
  m->MarkOrderNumber = orderNumber;
  // The stored position is set directly, so nothing is invalidated. Loaded marks are not recorded
  // in the history.
  m->SetStoredPosition(storedPosition);
  c->Append(std::move(owned));
  Register(m);
  m->RefreshScreenPoint();
}

void TPolyContainer::ResetSettings() {
  MarksIsAllDrawn = true;
  Dragging = false;
  RubberBand = false;
  marksPerFrame_ = 1;
  MarksNumberToDraw = 1;
  currentOrder_ = 0;
  DragIndex = -1;
  RubberBandRect = {};
  MarksNumberPosition = 1;
}

// An existing mark is recorded as a move before it moves, so the snapshot holds the old position.
// A new mark is recorded as a creation only after it is set up.
void TPolyContainer::SetMarkAt(int k, int frame, TPointD p) {
  TContainer* c = FindOrCreateContainer(frame);
  if (TMarque* m = c->FindOrder(k)) {
    if (data_) data_->Record(m, haMove);
    m->SetImagePosition(p);
    m->RefreshScreenPoint();
    return;
  }
  std::unique_ptr<TMarque> owned = NewMark();
  TMarque* m = owned.get();
  Register(m);
  m->MarkOrderNumber = k;
  c->Append(std::move(owned));
  m->SetImagePosition(p);
  m->RefreshScreenPoint();
  if (data_) data_->Record(m, haCreateMarkAt);
}

bool TPolyContainer::RemoveLastMark() {
  if (allMarks_.empty()) return false;
  // Takes the last mark in list order, which need not be the one on the highest frame.
  return RemoveMark(allMarks_.back(), haRemoveLastMark);
}

bool TPolyContainer::RemoveMark(TMarque* m, int action) {
  if (!m || !m->container_) return false;
  TContainer* c = m->container_;
  // The order number is clamped into 0..marksPerFrame_-1 for reuse below. For example, order 4
  // with 3 per frame gives 2.
  const int k = std::max(0, std::min(m->MarkOrderNumber, marksPerFrame_ - 1));
  // Unregister runs before Record, so the snapshot copies the ListIndex of the slot the mark
  // leaves and undo can put it back there.
  Unregister(m);
  if (data_) data_->Record(m, action);
  // The mark leaves its container and is destroyed here. An emptied container stays in the list.
  std::unique_ptr<TMarque> gone = c->Take(m);
  gone.reset();
  Renumber();
  // A right-button removal returns to the mark's frame and makes its order number current again,
  // or order 0 when that frame is now empty.
  if (action == haRemoveLastMark) {
    if (data_ && data_->View()) data_->View()->GoToPhysicalFrame(c->MarksContainerFrameNumber);
    SetCurrentMarkOrderNumber(c->MarkCount() > 0 ? k : 0);
  }
  return true;
}

bool TPolyContainer::InsertMark(std::unique_ptr<TMarque> m, int action) {
  if (!m) return false;
  // The container is looked up by the mark's frame: the one the mark left may
  // have been replaced since by the restore of a whole store.
  TContainer* c = FindOrCreateContainer(m->FrameNumber());
  // Refused when the order number is already taken on that frame or the mark is already held. The
  // mark is then freed when the parameter goes out of scope.
  if (c->FindOrder(m->MarkOrderNumber) || c->Holds(m.get())) return false;
  TMarque* raw = m.get();
  // The mark is bound to this store and its frame of reference before it is registered.
  raw->store_ = this;
  raw->repere_ = repere_;
  c->Append(std::move(m));
  raw->RefreshScreenPoint();
  Register(raw);
  Renumber();
  // With haPlaceMark, the reinsertion follows PlaceMark: it goes to the frame, moves on after the
  // last order number, and advances the current order.
  if (action == haPlaceMark) {
    if (data_ && data_->View()) {
      data_->View()->GoToPhysicalFrame(c->MarksContainerFrameNumber);
      if (raw->MarkOrderNumber + 1 == marksPerFrame_) GoToNext();
    }
    SetCurrentMarkOrderNumber(raw->MarkOrderNumber + 1);
  }
  return true;
}

int TPolyContainer::ClearFrame(int frame) {
  TContainer* c = FindContainer(frame);
  if (!c) return 0;
  int removed = 0;
  // Removes from the end of the container and stops on a failed removal, so the loop cannot spin.
  // The result counts the removed marks, and is 0 when the frame has no container.
  while (c->MarkCount() > 0) {
    TMarque* last = c->Marks().back().get();
    if (!RemoveMark(last, haDeleteMark)) break;
    ++removed;
  }
  if (removed > 0) Renumber();
  return removed;
}

void TPolyContainer::RemoveMarkOrder(int k) {
  // Collected first: removing while walking the containers is safe either way,
  // but this keeps the order of removal obvious.
  std::vector<TMarque*> doomed;
  for (const auto& c : containers_)
    if (TMarque* m = c->FindOrder(k)) doomed.push_back(m);
  // Each mark of order k, on every frame, is removed and recorded with haNone.
  for (TMarque* m : doomed) RemoveMark(m, haNone);
}

void TPolyContainer::SetMarksNumberPerFrame(int n) {
  // Negative counts clamp to 0. The base only stores the count, and the fixed store's override
  // adjusts the marks, names and colours.
  n = std::max(0, n);
  if (n != marksPerFrame_ && data_) data_->InvalidateCurrent();
  marksPerFrame_ = n;
}

void TPolyContainer::SetCurrentMarkOrderNumber(int k) {
  // -1 selects the last order number and any other out-of-range value gives 0. For example, with 3
  // per frame, k = 3 gives 0 and k = -1 gives 2.
  if (k == -1)
    currentOrder_ = marksPerFrame_ - 1;
  else if (k >= marksPerFrame_ || k < 0)
    currentOrder_ = 0;
  else
    currentOrder_ = k;
  if (data_) data_->RefreshCursor();
}

void TPolyContainer::ClearMarks() {
  // The containers own the marks, so clearing them frees every mark. The pointer lists are then
  // emptied, and their memory is released and reserved again. Nothing is recorded and no event is
  // raised here.
  for (const auto& c : containers_) c->marks_.clear();
  allMarks_.clear();
  allMarks_.shrink_to_fit();
  allMarks_.reserve(1024);
  containers_.clear();
  containers_.shrink_to_fit();
  containers_.reserve(1024);
  containerByFrame_.clear();
  markById_.clear();
  numbersStale_ = false;
}

void TPolyContainer::Clear() {
  ClearMarks();
  // Unlike ClearMarks, this also restores the default names and notifies the data.
  DefaultNames();
  if (data_) {
    data_->InvalidateCurrent();
    data_->Raise(data_->OnMarksChange);
  }
}

bool TPolyContainer::HasDefaultName() const {
  // True as soon as any name within the current point count still matches its default by SameText.
  for (int i = 0; i < std::min<int>(marksPerFrame_, Names.size()); ++i)
    if (SameText(Names[i], DefaultPointName(i))) return true;
  return false;
}

// Gives the fewest marks that any order number has, or INT_MAX when there are no order numbers.
// For example, with 2 per frame, 5 marks of order 0 and 3 of order 1 give 3.
int TPolyContainer::MinMarksPerOrder() const {
  if (marksPerFrame_ <= 0) return INT_MAX;
  std::vector<int> counts(static_cast<std::size_t>(marksPerFrame_), 0);
  for (const TMarque* m : allMarks_)
    if (m->MarkOrderNumber >= 0 && m->MarkOrderNumber < marksPerFrame_)
      ++counts[static_cast<std::size_t>(m->MarkOrderNumber)];
  return *std::min_element(counts.begin(), counts.end());
}

int TPolyContainer::LastPointedFrame() const {
  // The last container in list order, that is, creation or load order, not necessarily the highest
  // frame.
  return containers_.empty() ? 0 : containers_.back()->MarksContainerFrameNumber;
}

TMarkMatrices TPolyContainer::GetMarkMatrices() const {
  struct Column {
    int timeIndex;
    const TContainer* c;
  };
  std::vector<Column> cols;
  cols.reserve(containers_.size());
  // Each container with marks becomes one column, placed on the time line at its frame plus the
  // view's time shift.
  for (const auto& c : containers_) {
    if (c->MarkCount() == 0) continue;
    const int f = c->MarksContainerFrameNumber;
    const int shift = (data_ && data_->View()) ? data_->View()->TimeShift(f) : 0;
    cols.push_back({f + shift, c.get()});
  }
  std::stable_sort(cols.begin(), cols.end(),
                   [](const Column& a, const Column& b) { return a.timeIndex < b.timeIndex; });
  const std::size_t S = cols.size();
  const std::size_t N = static_cast<std::size_t>(std::max(0, marksPerFrame_));
  TMarkMatrices r;
  r.times.resize(S);
  // Rows only for the order numbers that have marks: a store allowed 10 000
  // points per frame costs what its marks cost, not points x frames.
  r.frameIndex.resize(N);
  r.X.resize(N);
  r.negY.resize(N);
  for (const Column& col : cols)
    for (const auto& m : col.c->Marks()) {
      const int k = m->MarkOrderNumber;
      if (k < 0 || static_cast<std::size_t>(k) >= N) continue;
      const std::size_t kk = static_cast<std::size_t>(k);
      // A row is allocated once, for the first mark met of that order number.
      if (!r.frameIndex[kk].empty()) continue;
      r.frameIndex[kk].assign(S, -1);
      r.X[kk].assign(S, 0.0);
      r.negY[kk].assign(S, 0.0);
    }
  // With no columns the result has no times and every row is empty.
  if (S == 0) return r;
  const int first = cols.front().timeIndex;
  const double period = data_ ? data_->RequiredDuration() : 0.0;
  for (std::size_t j = 0; j < S; ++j) {
    const int rel = cols[j].timeIndex - first;
    // Times are counted from the first column. For example, places 10, 12 and 15 with a period of
    // 0.04 give times 0, 0.08 and 0.2 and frame indices 0, 2 and 5.
    r.times[j] = rel * period;
    for (const auto& m : cols[j].c->Marks()) {
      const int k = m->MarkOrderNumber;
      if (k < 0 || static_cast<std::size_t>(k) >= N) continue;
      TPointD p = m->GetRelativePosition();
      // Negating y makes up positive in the result.
      double negY = -p.y;
      if (data_ && data_->Calibrated()) {
        // In the plane (metres, y up) relative to the origin's plane point.
        const TPointD image = m->GetImagePosition();
        // image - p is the origin's image point, so the difference of the two plane points is the
        // mark's plane offset from the origin.
        const TPointD a = data_->ToPlane(image), o = data_->ToPlane(image - p);
        p.x = a.x - o.x;
        negY = a.y - o.y;
      }
      r.frameIndex[static_cast<std::size_t>(k)][j] = rel;
      r.X[static_cast<std::size_t>(k)][j] = p.x;
      r.negY[static_cast<std::size_t>(k)][j] = negY;
    }
  }
  return r;
}

void TPolyContainer::RefreshScreenPositions() {
  for (TMarque* m : allMarks_) m->RefreshScreenPoint();
}

// ---------------------------------------------------------------- fixed store

TPolyMarqueImgRep::TPolyMarqueImgRep(TData* data, TRepereFixe* repere)
    : TPolyContainer(data, repere) {
  // The kind lets snapshots and undo captions tell this store apart.
  Kind = hkPolyMarqueImgRep;
}

std::unique_ptr<TContainer> TPolyMarqueImgRep::NewContainer(int frame) {
  return std::make_unique<TMarqueImgRep>(repere_, this, frame);
}

std::unique_ptr<TMarque> TPolyMarqueImgRep::NewMark() {
  return std::make_unique<TMarqueRep>(repere_, this);
}

void TPolyMarqueImgRep::SetMarksNumberPerFrame(int n) {
  n = std::max(0, n);
  const int old = marksPerFrame_;
  TPolyContainer::SetMarksNumberPerFrame(n);
  if (n > old && data_) {
    TColorDynArray& colors = data_->MarkColorsRef();
    // When the count grows, each new order number gets a palette colour and a default name.
    colors.resize(static_cast<std::size_t>(n));
    for (int i = std::max(0, old); i < n; ++i) {
      colors[static_cast<std::size_t>(i)] = PaletteColor(i);
      Names << DefaultPointName(i);
    }
  } else if (n > old) {
    for (int i = std::max(0, old); i < n; ++i) Names << DefaultPointName(i);
  }
  if (n < old) {
    // When it shrinks, the marks of the dropped order numbers go first. Their names are then
    // removed from the highest index down, so the lower indices stay valid. The current order is
    // clamped again afterwards. For example, going from 3 to 1 makes order 2 current order 0.
    for (int f = old - 1; f >= n; --f) RemoveMarkOrder(f);
    for (int f = old - 1; f >= n; --f)
      if (f < Names.size()) Names.removeAt(f);
    Renumber();
    SetCurrentMarkOrderNumber(currentOrder_);
  }
  // The change event is raised only when the count actually changed.
  if (n != old && data_) data_->Raise(data_->OnMarksPerFrameChange);
}

// ---------------------------------------------------------------- transparent store

TPolyMarqueImgTsp::TPolyMarqueImgTsp(TData* data, TTransparent* repere)
    : TPolyContainer(data, repere) {
  Kind = hkPolyMarqueImgTsp;
  // The base filled one name, and this adds the default name for order 1.
  Names << DefaultPointName(1);
}

TTransparent* TPolyMarqueImgTsp::Layer() const {
  // The cast holds because the constructor only takes a TTransparent.
  return static_cast<TTransparent*>(repere_);
}

std::unique_ptr<TContainer> TPolyMarqueImgTsp::NewContainer(int frame) {
  return std::make_unique<TMarqueImgTsp>(repere_, this, frame);
}

std::unique_ptr<TMarque> TPolyMarqueImgTsp::NewMark() {
  return std::make_unique<TMarqueTsp>(repere_, this);
}

bool TPolyMarqueImgTsp::InsertMark(std::unique_ptr<TMarque> m, int action) {
  if (!TPolyContainer::InsertMark(std::move(m), action)) return false;
  // Reinserting a placed mark also moves the overlay's stage forward.
  if (action == haPlaceMark) Layer()->StageForward();
  return true;
}

bool TPolyMarqueImgTsp::RemoveMark(TMarque* m, int action) {
  if (!TPolyContainer::RemoveMark(m, action)) return false;
  // A right-button removal also moves the overlay's stage back.
  if (action == haRemoveLastMark) Layer()->StageBackward();
  return true;
}

void TPolyMarqueImgTsp::Clear() {
  TPolyContainer::Clear();
  // The base clear leaves one default name, so the second one is added back.
  Names << DefaultPointName(1);
}

bool TPolyMarqueImgTsp::HasDefaultName() const {
  return Names.size() >= 2 && SameText(Names[0], DefaultPointName(0)) &&
         SameText(Names[1], DefaultPointName(1));
}

void TPolyMarqueImgTsp::SetMarksNumberPerFrame(int) {
  // Always one mark per frame, whatever the argument.
  TPolyContainer::SetMarksNumberPerFrame(1);
}

void TPolyMarqueImgTsp::SetCurrentMarkOrderNumber(int) {
  // With one mark per frame the current order is always 0.
  currentOrder_ = 0;
  if (data_) data_->RefreshCursor();
}

bool TPolyMarqueImgTsp::PlaceMark(TPoint screen) {
  // A non-null result means the data and its view exist, so the calls below use them without
  // checks. Each placed mark moves to the next frame.
  if (!NewMarkOnCurrentFrame(screen)) return false;
  // The overlay origin dropped for this mark takes the frame (when there is one).
  Layer()->SetLastOriginFrame(data_->View()->PhysicalFrame());
  GoToNext();
  Layer()->StageForward();
  return true;
}

}  // namespace mlb
