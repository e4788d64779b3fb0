/*
 * Shows the open video's current frame in a widget, with zoom, panning, scroll bars and timed
 * playback, and sends mouse and keys to the measuring data, the tracking hooks or the view's own
 * zoom and pan tools. The part of the frame on view is source_, in frame pixels; zoom_ (percent)
 * and the back buffer's size give displayW_, displayH_ and the offsets that ScreenToImage and
 * ImageToScreen use, so changes of zoom, pan or size are followed by LayoutBars and
 * RefreshMapping. PaintBuffer draws each frame and its overlays into buffer_, which is then copied
 * to the screen and is also what the TLoupe child magnifies. Frame numbers are either raw (the
 * source's) or visible (through map_, which can leave frames out).
 */
#include "video/UnitVideo.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "common/UnitLanguage.h"
#include "measurement/UnitData.h"
#include "resources/UnitCursors.h"

namespace mlb {

namespace {

// Zoom limits in percent of the fitted picture: 100 shows the whole frame, 800 an eighth of its
// width.
constexpr int kMinZoom = 100, kMaxZoom = 800;

// Nearest integer, halves away from zero (std::lround), e.g. 2.5 -> 3 and -2.5 -> -3.
int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// Qt's modifier bits turned into the measuring code's shift set; Shift and Ctrl together give
// ssShift | ssCtrl.
TShiftState ShiftOf(Qt::KeyboardModifiers m) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

// Every button other than left and right, including extra side buttons, is reported as the middle
// one.
int ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    default:
      return mbMiddle;
  }
}

// The picture shown while no video is open: a fixed 640×360 image that paintEvent and Picture
// scale to the view.
QImage MakeTitle() {
  QImage img(640, 360, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 360);
  g.setColorAt(0, QColor(24, 48, 96));
  g.setColorAt(1, QColor(8, 16, 40));
  p.fillRect(img.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // A thrown ball's path with its marks, arching over the title.
  p.setPen(QPen(QColor(255, 210, 60), 2));
  // Thirteen marks on the parabola y = 190 − 600t + 600t²: y is 190 at both ends (t = 0 and 1) and
  // 40 at the top (t = 0.5), x running from 80 to 560.
  for (int k = 0; k <= 12; ++k) {
    const double t = k / 12.0;
    const QPointF c(80 + 480 * t, 190 - 600 * t + 600 * t * t);
    p.drawEllipse(c, 5, 5);
  }
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(64);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 200, 640, 80), Qt::AlignCenter, QStringLiteral("Motilab"));
  f.setPixelSize(20);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(0, 275, 640, 40), Qt::AlignCenter, Tr("Měření pohybu z videa"));
  return img;
}

}  // namespace

// One zoom step: coarse steps go through 100, 200, 300, 400, 500, 600 and 800, fine steps move by
// 10. From 250 zooming in gives 300, from 650 gives 800; zooming out from 700 gives 600, from 250
// gives 200. The result is always clamped, so fine in from 795 gives 800, not 805.
int ZoomStep(int zoom, TZoomStep step, bool fine) {
  int z = zoom;
  if (step == zsIn) {
    if (fine)
      z += 10;
    else if (z < 200)
      z = 200;
    else if (z < 300)
      z = 300;
    else if (z < 400)
      z = 400;
    else if (z < 500)
      z = 500;
    else if (z < 600)
      z = 600;
    else
      z = 800;
  } else if (step == zsOut) {
    // Coarse steps out use <= so a zoom already on a step goes one step lower (300 -> 200), while
    // one between steps drops to the step below it (350 -> 300).
    if (fine)
      z -= 10;
    else if (z <= 200)
      z = 100;
    else if (z <= 300)
      z = 200;
    else if (z <= 400)
      z = 300;
    else if (z <= 500)
      z = 400;
    else if (z <= 600)
      z = 500;
    else
      z = 600;
  }
  // The clamp catches fine steps and zooms that were already out of range.
  return std::clamp(z, kMinZoom, kMaxZoom);
}

// Qt key to the measuring code's key number; 0 means the key has no meaning here and keyPressEvent
// hands it back to QWidget. Keypad digits, plus and minus get their own numpad codes, the main
// block's codes otherwise.
int MeasureKeyCode(int key, Qt::KeyboardModifiers m) {
  const bool keypad = m & Qt::KeypadModifier;
  // Qt's digit keys are consecutive, so the offset from Key_0 picks the digit: Key_7 gives vk0 + 7
  // (or vkNumpad0 + 7 on the keypad).
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? vkNumpad0 : vk0) + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Alt:
      return vkMenu;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Left:
      return vkLeft;
    case Qt::Key_Up:
      return vkUp;
    case Qt::Key_Right:
      return vkRight;
    case Qt::Key_Down:
      return vkDown;
    case Qt::Key_A:
      return vkA;
    case Qt::Key_Plus:
      return keypad ? vkAdd : vkOemPlus;
    case Qt::Key_Equal:
      return vkOemPlus;
    case Qt::Key_Minus:
      return keypad ? vkSubtract : vkOemMinus;
    default:
      return 0;
  }
}

// Reads the main block's digit, minus and equals keys by their physical key, so they give digits
// and plus or minus whatever characters the keyboard layout puts on them; all other keys go
// through the Qt key code.
int MeasureKeyCode(const QKeyEvent& e) {
  // Linux key codes as the window systems hand them over (evdev + 8): 10..18
  // the digits 1..9, 19 the 0, 20 the "-" and 21 the "=" key of the main block.
  const quint32 scan = e.nativeScanCode();
  if (!(e.modifiers() & Qt::KeypadModifier) && scan >= 10 && scan <= 21) {
    // Scan 10 is digit 1, so scan − 9 is the digit: 14 -> vk0 + 5.
    if (scan <= 18) return vk0 + static_cast<int>(scan) - 9;
    if (scan == 19) return vk0;
    return scan == 20 ? vkOemMinus : vkOemPlus;
  }
  return MeasureKeyCode(e.key(), e.modifiers());
}

// ------------------------------------------------------------------ TVideo

TVideo::TVideo(std::unique_ptr<TFrameSources> sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)) {
  // paintEvent covers the whole widget itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Moves without a pressed button are needed for the data's pointer feedback and to keep the
  // loupe on the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  // The bars appear only when zoomed in (LayoutBars); their values are in pixels of the whole
  // zoomed picture.
  vBar_ = new QScrollBar(Qt::Vertical, this);
  hBar_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {vBar_, hBar_}) {
    bar->hide();
    bar->setSingleStep(1);
    bar->setCursor(Qt::ArrowCursor);
  }
  // A bar value v of the zoomed picture (displayW_ pixels wide) maps back to frame pixel
  // FrameWidth·v/displayW_, clamped so the source rectangle stays inside the frame: frame 1000
  // wide, displayW_ 1600, v 400 -> left 250. barsSettingValues_ stops this from running while
  // LayoutBars sets the values itself.
  connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (barsSettingValues_ || displayW_ == 0) return;
    const int left = std::max(
        0, std::min(Round(FrameWidth() * value / displayW_), FrameWidth() - source_.width()));
    if (left == source_.left()) return;
    source_.moveLeft(left);
    RefreshMapping();
    update();
  });
  connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (barsSettingValues_ || displayH_ == 0) return;
    const int top = std::max(
        0, std::min(Round(FrameHeight() * value / displayH_), FrameHeight() - source_.height()));
    if (top == source_.top()) return;
    source_.moveTop(top);
    RefreshMapping();
    update();
  });

  title_ = MakeTitle();
  // Each present framework's source reports opening and closing here; the one that opened becomes
  // framework_, so Source() refers to it from then on.
  for (TFramework f : {fwVfw, fwDS, fwFFMpeg}) {
    if (!sources_->HasSource(f)) continue;
    TFrameSource& s = sources_->Source(f);
    s.OnOpen = [this](TFrameSource& src) {
      framework_ = src.Framework();
      SourceOpened();
    };
    s.OnClose = [this](TFrameSource&) { SourceClosed(); };
  }
  // The tick only wakes the clock check; Tick picks the frame from elapsed time, so a precise
  // timer keeps frames from lagging.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(clock_.elapsed()); });
  loupe_ = new TLoupe(this);
  loupe_->hide();
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(10);
  setFont(f);
  // Qt may not have sized the widget yet; the buffer gets at least 1×1 pixel and its real size
  // from LayoutBars.
  buffer_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  buffer_.fill(Qt::black);
}

// The sources outlive nothing here but are owned through sources_; their callbacks capture this,
// so they are cleared before the view goes.
TVideo::~TVideo() {
  timer_.stop();
  for (TFramework f : {fwVfw, fwDS, fwFFMpeg})
    if (sources_->HasSource(f)) {
      sources_->Source(f).OnOpen = nullptr;
      sources_->Source(f).OnClose = nullptr;
    }
}

// The mapping and cursor both depend on data_, so both are refreshed when it changes.
void TVideo::SetData(TData* data) {
  data_ = data;
  RefreshMapping();
  RefreshCursor();
}

// Only valid when framework_ has a source; the accessors below check Opened() first and return 0
// or an empty string otherwise.
TFrameSource& TVideo::Source() {
  return sources_->Source(framework_);
}
const TFrameSource& TVideo::Source() const {
  return sources_->Source(framework_);
}
bool TVideo::Opened() const {
  return sources_->HasSource(framework_) && Source().Opened;
}
bool TVideo::Drawing() const {
  return Opened() && Source().Drawing;
}
int TVideo::Frames() const {
  return Opened() ? Source().FrameCount : 0;
}
int TVideo::FrameWidth() const {
  return Opened() ? Source().FrameWidth : 0;
}
int TVideo::FrameHeight() const {
  return Opened() ? Source().FrameHeight : 0;
}
int TVideo::Position() const {
  return Opened() ? Source().Position : 0;
}
double TVideo::FrameRate() const {
  return Opened() ? Source().FrameRate : 0;
}
double TVideo::FrameDuration() const {
  return Opened() ? Source().FrameDuration : 0;
}
QString TVideo::FileName() const {
  return Opened() ? Source().FileName : QString();
}
QString TVideo::CodecName() const {
  return Opened() ? Source().CodecName : QString();
}

// Only with a map that keeps at least one frame is numbering translated; otherwise visible and raw
// indices are the same.
bool TVideo::Mapped() const {
  // The editing mode shows every frame, kept or not.
  return map_ && mode_ != mvMontage && map_->VisibleCount() > 0;
}

// A visible index to a raw frame; callers treat a negative answer as no frame.
int TVideo::RawOf(int visible) const {
  return Mapped() ? map_->VisibleToRaw(visible) : visible;
}

int TVideo::VisibleCount() const {
  return Mapped() ? map_->VisibleCount() : Frames();
}
// A negative answer from the map for the current raw frame is reported as visible index 0.
int TVideo::VisibleIndex() const {
  return Mapped() ? std::max(0, map_->RawToVisible(Position())) : Position();
}

// Stops any playback first, then seeks only when the frame exists and differs from the current
// one, so a repeat call costs no decode.
void TVideo::GoTo(int visibleIndex) {
  if (!Opened()) return;
  Stop();
  const int raw = RawOf(visibleIndex);
  if (raw >= 0 && raw != Position()) SetRawPosition(raw);
}

void TVideo::SetRawPosition(int n) {
  if (!Opened()) return;
  Source().SetPosition(n);
  update();
}

// Bounds are checked against the raw count, unlike GoToLogicalFrame, which checks the visible
// count.
void TVideo::GoToPhysicalFrame(int n) {
  if (n >= 0 && n < Frames() && n != Position()) SetRawPosition(n);
}

void TVideo::GoToLogicalFrame(int n) {
  if (n >= 0 && n < VisibleCount() && n != VisibleIndex()) GoTo(n);
}

void TVideo::GoToLastPointed() {
  if (PointingMode() && data_) GoTo(data_->LastPointedFrame());
}

// Returns whether some source opened the file; an empty path just closes and repaints the title.
bool TVideo::OpenVideo(const QString& path) {
  Stop();
  // Only one source holds a file at a time.
  for (TFramework f : {fwVfw, fwDS, fwFFMpeg})
    if (sources_->HasSource(f) && sources_->Source(f).Opened) sources_->Source(f).Close();
  if (path.isEmpty()) {
    update();
    return false;
  }
  // The framework the sources report for this file becomes the current one, so Opened() asks that
  // source.
  framework_ = sources_->Open(path, framework_);
  update();
  return Opened();
}

bool TVideo::DrawFrame(QImage& target, const QRect& source, bool inverted) {
  return Opened() && Source().DrawFrame(target, source, inverted);
}

// Resizes target to the whole frame and draws it uninverted; target is left sized but not drawn
// when the draw fails.
bool TVideo::GrabFrame(QImage& target) {
  if (!Opened()) return false;
  target = QImage(FrameWidth(), FrameHeight(), QImage::Format_RGB32);
  return DrawFrame(target, QRect(0, 0, FrameWidth(), FrameHeight()), false);
}

// Resets view state for a new file: no zoom, no view tool, whole frame shown.
void TVideo::SourceOpened() {
  const bool shown = parentWidget() != nullptr;
  if (shown) hide();
  zoom_ = 100;
  tool_ = ovAucun;
  panning_ = false;
  selecting_ = false;
  hideImage_ = false;
  source_ = QRect(0, 0, FrameWidth(), FrameHeight());
  // SetMode also makes the view visible again after the hide above (a parented view is shown in
  // every mode but capture).
  SetMode(mvRepereFixe);
  vBar_->hide();
  hBar_->hide();
  LayoutBars();
  RefreshMapping();
  if (OnSourceOpen) OnSourceOpen(*this);
}

void TVideo::SourceClosed() {
  vBar_->hide();
  hBar_->hide();
  if (OnSourceClose) OnSourceClose(*this);
}

// ---------------------------------------------------------------- playback

void TVideo::Play(int first, int last) {
  if (!Opened()) return;
  timer_.stop();
  playFirst_ = first;
  playLast_ = last;
  SetRawPosition(std::max(0, RawOf(first)));
  clock_.start();
  // A tick at most once a frame (whole milliseconds, rounded up): the clock
  // decides which frame is due, so the rate stays exact and a tick never
  // runs ahead of it.
  timer_.start(std::max(1, static_cast<int>(std::ceil(FrameMs() - 1e-9))));
}

// Milliseconds per frame from the stated duration, else the source's frame delay, at least 1, so
// the divisions in Tick never divide by zero.
double TVideo::FrameMs() const {
  const double d = Source().FrameDuration * 1000;
  return d > 0 ? d : std::max<int>(1, Source().FrameDelay);
}

void TVideo::Stop() {
  timer_.stop();
}

// Playback runs over visible indices playFirst_..playLast_ and stops when the next one leaves that
// range.
void TVideo::Tick(qint64 elapsedMs) {
  if (!Opened()) {
    Stop();
    return;
  }
  const int next = VisibleIndex() + 1;
  if (next < playFirst_ || next > playLast_) {
    Stop();
    return;
  }
  // The frames the elapsed time asks for: a slow decoder skips frames
  // instead of falling behind.
  const qint64 due = playFirst_ + static_cast<qint64>(std::floor(elapsedMs / FrameMs() + 1e-9));
  // At least one frame forward per tick, never past playLast_.
  const int target = static_cast<int>(std::min<qint64>(std::max<qint64>(next, due), playLast_));
  Source().SetPosition(RawOf(target));
  // A source that is drawing itself needs no repaint of the widget.
  if (!Drawing()) update();
}

// ------------------------------------------------------------- modes, tools

void TVideo::SetMode(TModeVideo m) {
  // Changes of mode are refused (OnModeRefused, mode kept) when leaving a busy edit, when the edit
  // is asked for with at most one frame, or when the camera cannot be entered.
  const TModeVideo old = mode_;
  const auto refuse = [this] {
    if (OnModeRefused) OnModeRefused(*this);
  };
  if (old == mvMontage && m != mvMontage && MontageBusy && MontageBusy()) return refuse();
  // The data's tool follows the mode: transparency tool, marking tool when a video is open, none
  // otherwise.
  if (m == mvTransparent && data_) data_->SetTool(otTsp);
  if (m == mvRepereFixe && data_) data_->SetTool(Opened() ? otMarque : otAucun);
  if (m == mvMontage && Frames() <= 1) return refuse();
  if (m == mvMontage && data_) data_->SetTool(otAucun);
  // The camera must be there and show its picture.
  if (m == mvCapture && old != mvCapture && !(Capture.enter && Capture.enter())) return refuse();
  if (m == mvCapture && data_) data_->SetTool(otAucun);
  if (old == mvCapture && m != mvCapture && Capture.leave) Capture.leave();
  if (m == mvTracking && data_) data_->SetTool(otAucun);
  // Leaving tracking: a run stops and its results are offered as marks.
  if (old == mvTracking && m != mvTracking && Tracking.leave) Tracking.leave();
  // Leave hooks have run before mode_ changes; the enter hook for tracking runs after, once mode_
  // is mvTracking.
  mode_ = m;
  // While capturing, the camera preview takes the view's place.
  if (parentWidget()) setVisible(m != mvCapture);
  if (Capture.showPreview) Capture.showPreview(m == mvCapture);
  if (loupe_->isVisible() && !PointingMode()) loupe_->hide();
  if (m != old) {
    tool_ = ovAucun;
    selecting_ = panning_ = false;
    if (m == mvTracking && Tracking.enter) Tracking.enter();
    if (OnModeChange) OnModeChange(*this);
  }
  RefreshCursor();
  update();
}

// Changing the view tool ends any rubber band, pan or data drag, so none carries over to the new
// tool; only choosing a tool, not clearing it, is reported.
void TVideo::SetTool(TOutilVue t) {
  if (t == tool_) return;
  tool_ = t;
  selecting_ = false;
  panning_ = false;
  if (data_) data_->CancelDrags();
  RefreshCursor();
  if (t != ovAucun && OnViewToolChange) OnViewToolChange(*this);
}

// Cursor priority: zoom or pan tool, then the data's tool cursor in a pointing mode, then the
// tracking cursor; an empty name when no video is open.
void TVideo::RefreshCursor() {
  QString name;
  if (Opened()) {
    if (tool_ == ovZoom)
      name = QStringLiteral("Zoom");
    else if (tool_ == ovPan)
      name = QStringLiteral("Pan");
    else if (PointingMode() && data_)
      name = data_->ToolCursor();
    else if (mode_ == mvTracking && Tracking.cursor)
      name = Tracking.cursor();
  }
  SetCursorName(name);
}

void TVideo::SetCursorName(const QString& name) {
  setCursor(NamedCursor(name));
}

void TVideo::InvalidateResults(TRefChoice which) {
  if (OnInvalidateResults) OnInvalidateResults(which);
}

// ---------------------------------------------------------- zoom, mapping

QSize TVideo::PictureSize() const {
  // Room for the bars is taken off as soon as they are due (zoom over 100), even before they are
  // shown.
  QSize s = size();
  if (vBar_->isVisible() || (zoom_ > 100 && Opened()))
    s -= QSize(vBar_->sizeHint().width(), hBar_->sizeHint().height());
  return s.expandedTo(QSize(1, 1));
}

// Zooms so that the point (x, y), taken at the old zoom z0, becomes the centre of the new window.
// Frame 1000 wide, view 1000, z0 = 100, z1 = 200, x = 500: left = 0 + 1000·(0.5 − 0.25) = 250,
// width 500, so the window is 250..750 around 500. The window is then clamped inside the frame.
void TVideo::ZoomAt(int x, int y, TZoomStep step, bool fine, int oldZoom) {
  if (!Opened()) return;
  // With zsNone the caller has already set zoom_ to the new value and passes the previous one as
  // oldZoom.
  const int z1 = step == zsNone ? zoom_ : ZoomStep(zoom_, step, fine);
  const int z0 = std::max(1, oldZoom);
  const int fw = FrameWidth(), fh = FrameHeight();
  const double vw = std::max(1, width()), vh = std::max(1, height());
  int left = source_.left() + Round(fw * (x * 100.0 / vw / z0 - 50.0 / z1));
  int top = source_.top() + Round(fh * (y * 100.0 / vh / z0 - 50.0 / z1));
  const int w = Round(fw * 100.0 / z1), h = Round(fh * 100.0 / z1);
  left = std::max(0, std::min(left, fw - w));
  top = std::max(0, std::min(top, fh - h));
  zoom_ = z1;
  source_ = QRect(left, top, w, h);
  LayoutBars();
  RefreshMapping();
  if (OnZoomChange) OnZoomChange(*this);
  update();
}

bool TVideo::ZoomToRect(QRect r) {
  // A rectangle under 10 pixels either way counts as a click, and the caller zooms one step
  // instead.
  if (r.width() < 10 || r.height() < 10) return false;
  const QSize pic = PictureSize();
  const double factor = std::min(static_cast<double>(pic.width()) / r.width(),
                                 static_cast<double>(pic.height()) / r.height());
  const int old = zoom_;
  // The zoom that fits the rectangle into the picture, rounded down to a multiple of 10: 150 %
  // times 2.37 = 355.5 -> 356 -> 350.
  zoom_ = std::clamp(static_cast<int>(Round(old * factor) / 10) * 10, kMinZoom, kMaxZoom);
  ZoomAt((2 * r.left() + r.width()) / 2, (2 * r.top() + r.height()) / 2, zsNone, false, old);
  return true;
}

void TVideo::ResetZoom() {
  zoom_ = 100;
  ZoomAt(0, 0, zsNone, false, 100);
}

void TVideo::SetZoomAt(int zoom, int x, int y) {
  const int old = zoom_;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  ZoomAt(x, y, zsNone, false, old);
}

// Screen pixels to frame coordinates 0..1: buffer 800 wide at zoom 200 gives displayW_ 1600; with
// source left 250 of 1000 (offset 0.25), x = 400 gives 0.25 + 0.25 = 0.5.
TPointD TVideo::ScreenToImage(int x, int y) const {
  if (displayW_ <= 0 || displayH_ <= 0) return {0, 0};
  return {std::clamp(x / displayW_ + offsetX_, 0.0, 1.0),
          std::clamp(y / displayH_ + offsetY_, 0.0, 1.0)};
}

// The inverse of ScreenToImage, without clamping, so points outside the window give positions
// outside the view.
TPoint TVideo::ImageToScreen(TPointD p) const {
  return {Round((p.x - offsetX_) * displayW_), Round((p.y - offsetY_) * displayH_)};
}

// displayW_ and displayH_ are the whole frame's size on screen at this zoom; the offsets are the
// window's corner as a share of the frame.
void TVideo::UpdateDisplaySize() {
  displayW_ = buffer_.width() * zoom_ / 100.0;
  displayH_ = buffer_.height() * zoom_ / 100.0;
  if (FrameWidth() != 0 && FrameHeight() != 0 && zoom_ != 0) {
    offsetX_ = static_cast<double>(source_.left()) / FrameWidth();
    offsetY_ = static_cast<double>(source_.top()) / FrameHeight();
  }
}

void TVideo::RefreshMapping() {
  if (!Opened()) return;
  UpdateDisplaySize();
  if (data_) data_->RefreshScreenPositions();
}

void TVideo::PlaceBars() {
  const int bw = vBar_->sizeHint().width(), bh = hBar_->sizeHint().height();
  vBar_->setGeometry(width() - bw, 0, bw, std::max(0, height() - bh));
  hBar_->setGeometry(0, height() - bh, std::max(0, width() - bw), bh);
}

// Gives buffer_ the picture's size (less the bars when zoomed) and sets the bars' ranges and
// positions from source_. Range = zoomed size − picture size: displayH_ 1200 on a 600-pixel
// picture gives 0..600 with a page of 600.
void TVideo::LayoutBars() {
  const bool was = vBar_->isVisible();
  const bool bars = zoom_ > 100 && Opened() && FrameWidth() > 0 && FrameHeight() > 0;
  QSize pic = size().expandedTo(QSize(1, 1));
  if (bars)
    pic = (size() - QSize(vBar_->sizeHint().width(), hBar_->sizeHint().height()))
              .expandedTo(QSize(1, 1));
  if (buffer_.size() != pic) {
    buffer_ = QImage(pic, QImage::Format_RGB32);
    buffer_.fill(Qt::black);
  }
  if (!bars) {
    vBar_->hide();
    hBar_->hide();
  } else {
    UpdateDisplaySize();  // the callers refresh the mapping once the bars are placed
    // Setting range and value fires valueChanged; the flag keeps the bar handlers from moving
    // source_ back.
    barsSettingValues_ = true;
    vBar_->setRange(0, std::max(0, Round(displayH_) - pic.height()));
    vBar_->setPageStep(pic.height());
    vBar_->setValue(Round(static_cast<double>(source_.top()) / FrameHeight() * displayH_));
    hBar_->setRange(0, std::max(0, Round(displayW_) - pic.width()));
    hBar_->setPageStep(pic.width());
    hBar_->setValue(Round(static_cast<double>(source_.left()) / FrameWidth() * displayW_));
    barsSettingValues_ = false;
    PlaceBars();
    vBar_->show();
    hBar_->show();
  }
  // A bar shown or hidden changes the buffer's size, so the loupe is placed again to stay inside
  // it.
  if (was != bars) loupe_->Place(loupe_->x(), loupe_->y(), loupe_->width(), loupe_->height());
}

void TVideo::ScrollStep(bool up) {
  if (!vBar_->isVisible()) return;
  vBar_->setValue(vBar_->value() + (up ? -vBar_->singleStep() : vBar_->singleStep()));
}

void TVideo::SetHideImage(bool b) {
  hideImage_ = b;
  update();
}

// Repaints at once, not later, so the message shows before long work starts; pending events run
// first when it is turned on.
void TVideo::SetWaiting(bool b) {
  waiting_ = b;
  if (b) QCoreApplication::processEvents();
  repaint();
}

void TVideo::SetTitleArea(int w, int h) {
  titleArea_ = QSize(w, h);
  update();
}

// ---------------------------------------------------------------- painting

void TVideo::PaintBuffer() {
  // In the editing mode a frame left out of the edit is shown inverted.
  const bool hidden = mode_ == mvMontage && map_ && !map_->IsVisible(Position());
  // A hidden picture is white; a frame the source cannot draw leaves black.
  if (hideImage_ || !Source().DrawFrame(buffer_, source_, hidden))
    buffer_.fill(hideImage_ ? Qt::white : Qt::black);
  QPainter p(&buffer_);
  p.setFont(font());
  if (selecting_) {
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    const QPoint a = selStart_, b = selEnd_;
    // Closed dotted rectangle of the zoom tool, from the press to the current pointer.
    p.drawPolyline(QPolygon({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a}));
  }
  // In tracking mode its own drawing replaces the measuring marks.
  if (mode_ != mvTracking && data_) data_->Draw(p);
  if (mode_ == mvTracking && Tracking.draw && Opened()) Tracking.draw(p);
  if (waiting_) {
    QFont f = p.font();
    f.setPixelSize(32);
    p.setFont(f);
    const QString text = Tr("Čekejte prosím ...");
    // The text's box with 4 pixels of margin at the sides and 2 above and below, centred on the
    // buffer.
    const QRect r = p.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
    const QRect box(QPoint((buffer_.width() - r.width()) / 2, (buffer_.height() - r.height()) / 2),
                    r.size());
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
  }
}

// The view's picture as it would appear on screen, for use outside painting; the title scaled to
// the view when nothing is open.
QImage TVideo::Picture() {
  if (!Opened()) {
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    p.drawImage(QRect(QPoint(0, 0), img.size()), title_);
    return img;
  }
  // A hidden view gets no resize events: its picture follows its size here.
  if (buffer_.size() != PictureSize()) {
    PlaceBars();
    LayoutBars();
    RefreshMapping();
  }
  PaintBuffer();
  return buffer_;
}

void TVideo::paintEvent(QPaintEvent*) {
  // Nothing is painted while the source draws the frame itself, nor into an empty widget.
  if (width() == 0 || height() == 0 || Drawing()) return;
  QPainter p(this);
  if (!Opened()) {
    p.fillRect(rect(), Qt::black);
    // SetTitleArea can limit the title to part of the view; the rest stays black.
    const QSize area = titleArea_.isValid() ? titleArea_ : size();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), area), title_);
    return;
  }
  PaintBuffer();
  p.drawImage(0, 0, buffer_);
  // The square between the two bars, which neither bar covers, is filled with the button colour.
  if (vBar_->isVisible())
    p.fillRect(QRect(QPoint(vBar_->x() + 1, hBar_->y() + 1), QPoint(width(), height())),
               palette().color(QPalette::Button));
  if (OnAfterPaint) OnAfterPaint(*this);
  if (loupe_->isVisible()) loupe_->update();
}

void TVideo::resizeEvent(QResizeEvent*) {
  PlaceBars();
  LayoutBars();
  // The magnifier is kept inside the back buffer, so it is placed once the
  // buffer has the new size.
  loupe_->PlaceForViewSize();
  RefreshMapping();
}

// ------------------------------------------------------------ mouse, keys

void TVideo::HandleMouseDown(int button, TShiftState shift, int x, int y) {
  // A press during a pan is ignored, so a second button cannot start anything until the pan ends.
  if (!Opened() || panning_) return;
  if (tool_ == ovZoom) {
    selecting_ = true;
    selStart_ = selEnd_ = QPoint(x, y);
  } else if (tool_ == ovPan) {
    // Only the left button pans.
    if (button != mbLeft) return;
    panning_ = true;
    panLast_ = QPoint(x, y);
  } else if (PointingMode() && data_) {
    data_->MouseDown(button, shift, x, y);
  } else if (mode_ == mvTracking && Tracking.mouseDown) {
    Tracking.mouseDown(button, x, y, false);
  }
}

void TVideo::HandleMouseMove(TShiftState shift, int x, int y) {
  if (!Opened()) return;
  // The window moves against the mouse, scaled from view pixels to frame pixels: window 500 wide
  // in a view 1000 wide, a drag of 100 pixels right moves left back by 50. It stays inside the
  // frame.
  if (panning_) {
    const int sw = source_.width(), sh = source_.height();
    const double vw = std::max(1, width()), vh = std::max(1, height());
    const int left = std::max(
        0, std::min(source_.left() - Round((x - panLast_.x()) * sw / vw), FrameWidth() - sw));
    const int top = std::max(
        0, std::min(source_.top() - Round((y - panLast_.y()) * sh / vh), FrameHeight() - sh));
    source_.moveTo(left, top);
    LayoutBars();
    RefreshMapping();
    panLast_ = QPoint(x, y);
    update();
    return;
  }
  if (tool_ == ovZoom) {
    if (selecting_) {
      selEnd_ = QPoint(x, y);
      update();
    }
    return;
  }
  if (tool_ == ovPan) return;
  if (PointingMode() && data_) data_->MouseMove(shift, x, y);
  if (mode_ == mvTracking && Tracking.mouseMove) Tracking.mouseMove(x, y);
  if (loupe_->isVisible()) loupe_->SetCentre(QPoint(x, y));
}

void TVideo::HandleMouseUp(int button, TShiftState shift, int x, int y) {
  if (!Opened()) return;
  if (tool_ == ovZoom) {
    if (!selecting_) return;
    selecting_ = false;
    selEnd_ = QPoint(x, y);
    const int old = zoom_;
    // The rectangle between the two corners (its size is their distance).
    const QRect r(QPoint(std::min(selStart_.x(), x), std::min(selStart_.y(), y)),
                  QSize(std::abs(x - selStart_.x()), std::abs(y - selStart_.y())));
    // Dragging zooms to the rectangle; a click (under 10 pixels) zooms a step at the pointer, left
    // in and right out, with Ctrl for the fine 10 % step.
    if (!ZoomToRect(r)) {
      if (button == mbLeft)
        ZoomAt(x, y, zsIn, shift & ssCtrl, old);
      else if (button == mbRight)
        ZoomAt(x, y, zsOut, shift & ssCtrl, old);
    }
    update();
  } else if (tool_ == ovPan) {
    // Ending a pan restores the pan cursor, since the pan tool stays chosen.
    panning_ = false;
    RefreshCursor();
  } else if (PointingMode() && data_) {
    data_->MouseUp(button, shift, x, y);
  } else if (mode_ == mvTracking && Tracking.mouseUp) {
    Tracking.mouseUp(button, x, y);
  }
}

// A tracking key handler that returns true takes the key. Outside the pointing modes keys go
// straight to the data. In them Return and Escape act as left and right presses at the pointer,
// and the arrows move the real pointer by 1 pixel (10 with Ctrl); the data still gets every
// nonzero key afterwards.
void TVideo::HandleKey(int key, TShiftState shift) {
  if (mode_ == mvTracking && Tracking.key && Opened() && Tracking.key(key, shift)) return;
  if (!PointingMode()) {
    if (data_ && key) data_->KeyDown(key, shift);
    return;
  }
  const TPoint p = PointerPosition();
  switch (key) {
    case vkReturn:
      // Return ends a pan when one is running, otherwise presses only when a view tool is chosen.
      if (panning_)
        HandleMouseUp(mbLeft, shift, p.x, p.y);
      else if (tool_ != ovAucun)
        HandleMouseDown(mbLeft, shift, p.x, p.y);
      break;
    case vkEscape:
      HandleMouseDown(mbRight, shift, p.x, p.y);
      break;
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown: {
      const int step = (shift & ssCtrl) ? 10 : 1;
      MovePointer(key == vkLeft    ? -step
                  : key == vkRight ? step
                                   : 0,
                  key == vkUp     ? -step
                  : key == vkDown ? step
                                  : 0);
      break;
    }
    default:
      break;
  }
  if (data_ && key) data_->KeyDown(key, shift);
}

TPoint TVideo::PointerPosition() const {
  const QPoint p = mapFromGlobal(QCursor::pos());
  return {p.x(), p.y()};
}

// Moves the system pointer and runs the move handling at once with no modifiers, so marks and
// loupe follow the keyboard.
void TVideo::MovePointer(int dx, int dy) {
  const QPoint global = QCursor::pos() + QPoint(dx, dy);
  QCursor::setPos(global);
  const QPoint p = mapFromGlobal(global);
  HandleMouseMove(0, p.x(), p.y());
}

void TVideo::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  HandleMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void TVideo::mouseDoubleClickEvent(QMouseEvent* e) {
  // The tracking tools finish a polygon or a zone with a double click;
  // elsewhere it is a second press.
  const QPoint p = e->position().toPoint();
  if (mode_ == mvTracking && Tracking.mouseDown && tool_ == ovAucun && Opened())
    Tracking.mouseDown(ButtonOf(e->button()), p.x(), p.y(), true);
  else
    HandleMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void TVideo::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  HandleMouseMove(ShiftOf(e->modifiers()), p.x(), p.y());
}

void TVideo::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  HandleMouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void TVideo::keyPressEvent(QKeyEvent* e) {
  // Keys this view has no code for go to QWidget, which passes them on to the parent.
  const int key = MeasureKeyCode(*e);
  if (key == 0) return QWidget::keyPressEvent(e);
  HandleKey(key, ShiftOf(e->modifiers()));
}

// ------------------------------------------------------------------- TLoupe

TLoupe::TLoupe(TVideo* view) : QWidget(view), view_(view) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Magnification from 100 to 600 %; the source area is the loupe's size divided by it: 200×120 at
// 300 % reads 67×40 buffer pixels.
void TLoupe::SetMagnification(int m) {
  m = std::clamp(m, 100, 600);
  if (m == magnification_) return;
  magnification_ = m;
  sourceSize_ = QSize(Round(width() * 100.0 / m), Round(height() * 100.0 / m));
  update();
}

void TLoupe::SetCentre(QPoint c) {
  centre_ = c;
  // No repaint while the loupe is being dragged.
  if (!dragging_) update();
}

// Keeps the loupe inside the back buffer (its left edge at 0 when it is wider) and recomputes the
// area it reads for its new size.
void TLoupe::Place(int left, int top, int w, int h) {
  const QSize pic = view_->BackBuffer().size();
  left = std::max(0, std::min(left, pic.width() - w));
  top = std::max(0, std::min(top, pic.height() - h));
  setGeometry(left, top, std::max(1, w), std::max(1, h));
  sourceSize_ =
      QSize(Round(width() * 100.0 / magnification_), Round(height() * 100.0 / magnification_));
}

// A fifth of the view each way, in the top right corner, 2 pixels from the edges.
void TLoupe::PlaceForViewSize() {
  const int w = view_->width() / 5, h = view_->height() / 5;
  Place(view_->width() - w - 2, 2, w, h);
}

// A 20-pixel band along the edges, where a press drags the loupe instead of changing
// magnification.
bool TLoupe::NearBorder(QPoint p) const {
  return p.x() < 20 || p.y() < 20 || p.x() >= width() - 20 || p.y() >= height() - 20;
}

void TLoupe::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // The area around the pointer's position in the back buffer, stretched to fill the loupe.
  const QRect src(centre_.x() - sourceSize_.width() / 2, centre_.y() - sourceSize_.height() / 2,
                  sourceSize_.width(), sourceSize_.height());
  p.drawImage(rect(), view_->BackBuffer(), src);
  const int w = width(), h = height(), cx = w / 2, cy = h / 2;
  // Cross hairs with a gap around the centre pixel, so the spot under the pointer stays visible.
  const auto cross = [&](QColor c, int shift) {
    p.setPen(c);
    p.drawLine(cx + shift, 0, cx + shift, cy - 2);
    p.drawLine(cx + shift, cy + 3, cx + shift, h);
    p.drawLine(0, cy + shift, cx - 2, cy + shift);
    p.drawLine(cx + 3, cy + shift, w, cy + shift);
  };
  // A white line between two black ones shows on both light and dark pictures.
  cross(Qt::black, -1);
  cross(Qt::black, 1);
  cross(Qt::white, 0);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLoupe::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (NearBorder(p)) {
    dragging_ = true;
    dragStart_ = e->globalPosition().toPoint();
    return;
  }
  // Left raises the magnification by 100 %, right lowers it; SetMagnification clamps and ignores
  // no change.
  if (e->button() == Qt::LeftButton) SetMagnification(magnification_ + 100);
  if (e->button() == Qt::RightButton) SetMagnification(magnification_ - 100);
}

void TLoupe::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (dragging_) {
    const QPoint g = e->globalPosition().toPoint();
    // Moves by the change in global position, since the widget moves under the mouse and its local
    // coordinates would shift with it.
    Place(x() + g.x() - dragStart_.x(), y() + g.y() - dragStart_.y(), width(), height());
    dragStart_ = g;
    return;
  }
  setCursor(NearBorder(p) ? QCursor(Qt::SizeAllCursor) : NamedCursor(QStringLiteral("Zoom")));
}

void TLoupe::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
}

}  // namespace mlb
