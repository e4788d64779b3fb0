// Automatic marking: for each object (mark number k + 1) the user draws a
// contour on one frame (free hand, polygon or circle) and, when the
// background shares its colours, forbidden zones; the run then steps through
// the frames, asks the colour tracker where the object went, shows the
// positions, and at the end offers them as marks. Every point is kept in
// normalized image coordinates; view pixels are derived when drawing, so
// zooming or panning needs no bookkeeping.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include "common/UnitTypes.h"
#include "tracking/UnitMeanShift.h"

class QPainter;

namespace mlb {

enum TFormeContour { fcLibre = 0, fcPolygone = 1, fcCercle = 2 };
// trOprava: after a run, a click puts the object on the frame shown and the
// run goes on from there.
enum TOutilTrack { trAucun = 0, trContour = 1, trBanZone = 2, trOprava = 3 };
enum TLastOp { loNone, loSelect, loTrack };

// What the controller needs of the view, the measurement and the window.
class TTrackingHost {
 public:
  virtual ~TTrackingHost() = default;
  virtual bool VideoOpened() const = 0;
  virtual int VisibleCount() const = 0;
  virtual int VisibleIndex() const = 0;
  virtual int RawPosition() const = 0;
  // Goes to a visible frame, repainting and letting pending events run.
  virtual void GoToVisible(int visible) = 0;
  // The current frame at full size.
  virtual QImage GrabFrame() = 0;
  virtual int FrameWidth() const = 0;
  virtual int FrameHeight() const = 0;
  virtual QPointF ToNormalized(QPointF view) const = 0;
  virtual QPointF ToView(QPointF normalized) const = 0;
  virtual int ObjectCount() const = 0;  // marks per frame
  virtual int FrameStep() const = 0;    // frames between two marks
  virtual QColor MarkColour(int k) const = 0;
  virtual QColor ElementColour() const = 0;
  virtual void ProcessEvents() {}
  virtual void Repaint() {}
  // The mouse pointer in view pixels, and moving it (arrow keys).
  virtual QPointF MousePosition() const { return {}; }
  virtual void MovePointer(int /*dx*/, int /*dy*/) {}
  // "Ok" box with a message; the "Pokračovat" / "Uložit" question (true:
  // "Uložit").
  virtual void Message(const QString& text) = 0;
  virtual bool AskKeepMarks() = 0;
  // The results replace the fixed-frame marks (by object, frame index).
  virtual void ImportMarks(const TMatricePointD& positions, const TMatriceI& frames) = 0;
};

// "Předmět nebyl nalezen na snímcích 24–50, 61." for visible frames numbered
// from `from`; "" when none.
QString LostFramesText(const std::vector<int>& frames, int from);

class TTracking {
 public:
  explicit TTracking(TTrackingHost& host);

  TMeanShift& Tracker() { return tracker_; }
  // Settings: radius (10..100), shape, the search zone shown.
  void ApplySettings(int radius, int shapeSetting, bool showSearchZone);

  void ResetTracking();
  // The number of objects changed: kept objects stay.
  void ResizeObjects();
  void SetTrackingTool(TOutilTrack t);
  TOutilTrack Tool() const { return tool_; }
  void SetCurrentObject(int k);
  int CurrentObject() const { return current_; }
  void SetLastFrame(int f);
  int LastFrame() const { return lastFrame_; }
  void SetSearchRadius(int r);
  int SearchRadius() const { return tracker_.SearchRadius; }
  void SetShape(TFormeContour s);
  TFormeContour Shape() const { return shape_; }
  bool ShowSearchZone = true;

  // The four refusals ("Ok" box); true when a run may start.
  bool CanTrack();
  // The contour check before asking the last frame.
  bool CheckContour();
  // Starts a run, or asks a running one to stop after its frame. A run that
  // ends with results offers them as marks (the question, once per result
  // set).
  void RunTracking();
  bool Running() const { return running_; }
  // After a run: the object is at `place` (frame pixels) on visible frame
  // `visible` (a lost frame, or one marked at the wrong place); that frame
  // gets the mark and the run goes on from there to the last frame, the
  // frames before keeping their results. False when no run can start there.
  bool FixAndRunOn(int visible, QPointF place);
  // Stops automatic marking without touching the contour: a run stops and
  // what it found is dropped; outside a run the current object's results go.
  void AbortTracking();
  // The question, then the marks; asked once for the same results (at the
  // end of a run, or when tracking mode is left with results not yet
  // offered).
  void OfferMarks();
  void ClearContour();
  void ClearResults();
  void ClearLastZone();
  void ClearZones();
  void ClearAll();

  // The view's events in tracking mode (view pixels).
  void MouseDown(int button, QPointF p, bool doubleClick);
  void MouseMove(QPointF p);
  // A circle drawn by pressing at its centre and dragging to its edge ends
  // where the button is let go.
  void MouseUp(int button, QPointF p);
  bool Key(int key, bool ctrl);
  void DrawOverlay(QPainter& p);
  // "" (default), "Pen", or "Pen0".."Pen9".
  QString CursorName() const;
  // The hint for the tool in use.
  QString ToolHint() const;

  // The object's state, for the window and tests.
  bool HasContour(int k) const;
  bool ModelValid(int k) const;
  int FirstFrame(int k) const;
  TLastOp LastOperation(int k) const;
  int ZoneCount(int k) const;
  // Result of an object on a visible frame: raw frame (-1 none), position.
  int ResultFrame(int k, int visible) const;
  QPointF ResultPosition(int k, int visible) const;
  double ResultSimilarity(int k, int visible) const;
  int ResultCount() const;
  // Visible frames of the last run where the object was not found with
  // confidence (its picture matched poorly, or the place was implausible for
  // its motion): they got no mark.
  std::vector<int> LostFrames() const { return lost_; }
  bool Drawing() const { return drawing_ != dsIdle; }
  // A view tool was chosen: the contour or zone being drawn is dropped.
  void CancelDrag() { CancelDrawing(); }

  std::function<void(TOutilTrack)> OnTrackingToolActivate;
  std::function<void()> OnTrackingStart, OnTrackingEnd;
  // Frame k of n done, with the match's score there.
  std::function<void(int k, int n, double similarity)> OnProgress;

 private:
  enum TDrawing { dsIdle, dsZone, dsContour };
  struct TObject {
    std::vector<QPointF> contour;
    bool modelValid = false;
    int firstFrame = 0;
    TLastOp lastOp = loNone;
    QPointF centre;
    QSize modelSize;  // frame pixels, for the search circle
    std::vector<std::vector<QPointF>> zones;
    std::vector<int> frames;  // raw index per visible frame, -1 none
    std::vector<QPointF> positions;
    std::vector<double> similarity;
    QPointF lastPosition;
  };
  TObject& Obj() { return objects_[static_cast<std::size_t>(current_)]; }
  const TObject& Obj() const { return objects_[static_cast<std::size_t>(current_)]; }
  void CancelDrawing();
  void FinishContour();
  void FinishZone();
  // The place on the current frame (frame pixels) and its score; a place
  // not `found` gets no mark.
  void StoreResult(QPointF centre, double similarity, bool found);
  std::vector<QPointF> CirclePoints() const;

  TTrackingHost& host_;
  TMeanShift tracker_;
  std::vector<TObject> objects_;
  int current_ = 0;
  int lastFrame_ = 0;
  TFormeContour shape_ = fcCercle;
  TOutilTrack tool_ = trAucun;
  TDrawing drawing_ = dsIdle;
  std::vector<QPointF> buffer_;    // normalized points being drawn
  QPointF circleCentre_, rubber_;  // view pixels
  double radius_ = 0;              // view pixels
  bool running_ = false;
  bool aborted_ = false;  // the run was asked to drop its results
  bool offered_ = false;  // the present results were offered as marks
  int resumeFrame_ = -1;  // a run going on from a fixed frame
  QPointF resumePlace_;
  std::vector<int> lost_;
};

}  // namespace mlb
