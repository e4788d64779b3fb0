#include "backends/gstreamer/UnitDSPlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "backends/UnitContainerCheck.h"
#include "backends/ffmpeg/UnitFFMpegPlay.h"

namespace mlb {

namespace {

constexpr int kRun = 8;                                      // frames decoded ahead of a step back
constexpr std::size_t kCacheBytes = std::size_t{128} << 20;  // frames kept for stepping back
constexpr GstClockTime kWait = 3 * GST_SECOND;               // longest wait for a state change

// Waits for the pipeline to settle; false on an error or a time-out.
// A local file that has not shown its first frame after this long is left to
// the next source of the chain (some fragmented MP4 files never do here).
constexpr GstClockTime kOpenWait = 3 * GST_SECOND;

bool Settle(GstElement* pipeline, GstClockTime wait = kWait) {
  // An error on the bus ends the wait at once (a file that fails to
  // negotiate or to decode), instead of running out the time.
  GstState state;
  GstStateChangeReturn r = gst_element_get_state(pipeline, &state, nullptr, 0);
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(wait / GST_USECOND);
  GstBus* bus = gst_element_get_bus(pipeline);
  while (r == GST_STATE_CHANGE_ASYNC) {
    const gint64 left = deadline - g_get_monotonic_time();
    if (left <= 0) break;
    GstMessage* m = gst_bus_timed_pop_filtered(
        bus, static_cast<GstClockTime>(left) * GST_USECOND,
        static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const bool error = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR;
    if (m) gst_message_unref(m);
    if (error) {
      r = GST_STATE_CHANGE_FAILURE;
      break;
    }
    r = gst_element_get_state(pipeline, &state, nullptr, 0);
  }
  gst_object_unref(bus);
  return r == GST_STATE_CHANGE_SUCCESS && state == GST_STATE_PAUSED;
}

}  // namespace

struct TDSPlay::Impl {
  GstElement* pipeline = nullptr;
  GstElement* sink = nullptr;
  int decodedPosition = -1;
  QImage last;
  // Recently shown frames, least recently used first.
  std::list<int> lru;
  std::unordered_map<int, std::pair<QImage, std::list<int>::iterator>> cache;
  std::size_t bytes = 0;

  void Free() {
    if (pipeline) {
      gst_element_set_state(pipeline, GST_STATE_NULL);
      gst_object_unref(pipeline);
    }
    pipeline = nullptr;
    sink = nullptr;
    decodedPosition = -1;
    last = QImage();
    times.clear();
    lru.clear();
    cache.clear();
    bytes = 0;
  }

  const QImage* Cached(int n) {
    const auto it = cache.find(n);
    if (it == cache.end()) return nullptr;
    lru.splice(lru.end(), lru, it->second.second);
    return &it->second.first;
  }

  // The frame just shown becomes frame n, and is kept.
  void Shown(int n, QImage img) {
    last = img;
    decodedPosition = img.isNull() ? -1 : n;
    if (img.isNull() || cache.count(n)) return;
    bytes += static_cast<std::size_t>(img.sizeInBytes());
    lru.push_back(n);
    cache.emplace(n, std::make_pair(std::move(img), std::prev(lru.end())));
    while (bytes > kCacheBytes && lru.size() > 1) {
      const auto old = cache.find(lru.front());
      bytes -= static_cast<std::size_t>(old->second.first.sizeInBytes());
      cache.erase(old);
      lru.pop_front();
    }
  }

  // The presentation time of every frame (seconds, from the FFmpeg
  // demuxer's look) and the period: frame n is the picture shown at times[n],
  // so both sources number the frames alike.
  std::vector<double> times;
  double period = 0;

  // Seeks a twentieth of a period past the start of frame n and shows it.
  bool SeekTo(int n) {
    if (!Seek(std::max(0.0, times[static_cast<std::size_t>(n)] + 0.05 * period))) {
      decodedPosition = -1;
      return false;
    }
    Shown(n, Pull());
    return decodedPosition == n;
  }

  // One frame forward in the paused pipeline; false (nothing shown) when the
  // frame that comes is not frame n.
  bool StepTo(int n) {
    // The sink prerolls the next frame and says so on the bus.
    GstBus* bus = gst_element_get_bus(pipeline);
    while (GstMessage* m = gst_bus_pop_filtered(
               bus, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_STEP_DONE)))
      gst_message_unref(m);
    bool stepped = gst_element_send_event(
        pipeline, gst_event_new_step(GST_FORMAT_BUFFERS, 1, 1.0, TRUE, FALSE));
    if (stepped) {
      GstMessage* m = gst_bus_timed_pop_filtered(
          bus, kWait,
          static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_STEP_DONE |
                                      GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
      stepped = m && (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ASYNC_DONE ||
                      GST_MESSAGE_TYPE(m) == GST_MESSAGE_STEP_DONE);
      if (m) gst_message_unref(m);
    }
    gst_object_unref(bus);
    if (!stepped) {
      decodedPosition = -1;
      return false;
    }
    double at = -1;
    QImage img = Pull(&at);
    if (at < 0 || std::abs(at - times[static_cast<std::size_t>(n)]) > 0.5 * period) {
      decodedPosition = -1;
      return false;
    }
    Shown(n, std::move(img));
    return decodedPosition == n;
  }

  // Stream time of the prerolled frame (-1 when unknown).
  double PrerollTime() {
    GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), kWait);
    if (!sample) return -1;
    const double t = StreamTime(sample);
    gst_sample_unref(sample);
    return t;
  }

  // Stream time of a sample's frame in seconds (-1 when unknown).
  static double StreamTime(GstSample* sample) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstSegment* segment = gst_sample_get_segment(sample);
    if (!buffer || !segment || !GST_BUFFER_PTS_IS_VALID(buffer)) return -1;
    const guint64 st = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    return st != GST_CLOCK_TIME_NONE ? static_cast<double>(st) / GST_SECOND : -1;
  }

  // A flushing, accurate seek in the paused pipeline.
  bool Seek(double seconds) {
    return gst_element_seek_simple(
               pipeline, GST_FORMAT_TIME,
               static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
               static_cast<gint64>(seconds * GST_SECOND)) &&
           Settle(pipeline);
  }

  // The prerolled frame as an image; null when there is none.
  // The sample is taken once: `time` (when asked for) gets its stream time.
  QImage Pull(double* time = nullptr, GstClockTime wait = kWait) {
    GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), wait);
    if (time) *time = sample ? StreamTime(sample) : -1;
    if (!sample) return QImage();
    QImage img;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (caps && buffer && gst_video_info_from_caps(&info, caps) &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      const int w = GST_VIDEO_INFO_WIDTH(&info), h = GST_VIDEO_INFO_HEIGHT(&info);
      const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
      if (FrameSizeAllowed(w, h) && stride >= w * 4 &&
          map.size >= static_cast<gsize>(stride) * static_cast<gsize>(h)) {
        img = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
          std::memcpy(img.scanLine(y), map.data + static_cast<std::ptrdiff_t>(y) * stride,
                      static_cast<std::size_t>(w) * 4);
      }
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return img;
  }
};

TDSPlay::TDSPlay() : d_(std::make_unique<Impl>()) {
  if (!gst_is_initialized()) gst_init(nullptr, nullptr);
}

TDSPlay::~TDSPlay() {
  d_->Free();
}

void TDSPlay::Release() {
  d_->Free();
}

std::vector<double> TDSPlay::FrameTimes() const {
  std::vector<double> out;
  for (const double t : d_->times) out.push_back(t - d_->times.front());
  return out;
}

bool TDSPlay::Open(const QString& name) {
  Impl& d = *d_;
  d.Free();
  if (!QFileInfo(name).isFile()) return false;
  // A quick look through the FFmpeg demuxer first. A file it finds broken is
  // not handed to GStreamer (the demuxers of some damaged files abort the
  // program or stall). This source numbers frames by time, so the frames
  // must lie on the grid of one rate with nothing cut by an edit list: then
  // frame n is the same picture here and in the FFmpeg source, and a project
  // measured through one opens on the same frames through the other.
  // Before that, the program's own look at the container's structure: the
  // counts and sizes GStreamer's demuxers trust must fit the file.
  TDemuxLook look;
  if (!ContainerSound(name) || !LookWithDemuxer(name, look) || !look.timed || look.cut ||
      !(look.fps > 0) || !FrameSizeAllowed(look.width, look.height))
    return false;
  // Frame n is looked for at n periods from the stream's start, so the
  // first frame must be at the start too (MPEG program streams and some
  // WMV files start later).
  const double period = 1.0 / look.fps;
  for (std::size_t k = 0; k < look.times.size(); ++k)
    if (std::abs(look.times[k] - k * period) > 0.25 * period) return false;

  const QByteArray uri = QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()).toEncoded();
  GError* error = nullptr;
  // Decoded pictures may not be larger than the stream's stored size: a
  // damaged frame that claims more fails the negotiation before anything of
  // its size is allocated.
  const QByteArray description =
      QStringLiteral(
          "uridecodebin name=src ! video/x-raw,width=[1,%1],height=[1,%2] ! videoconvert ! "
          "videoflip video-direction=auto ! videoconvert ! video/x-raw,format=BGRx ! "
          "appsink name=sink sync=false max-buffers=1 drop=false")
          .arg(look.width)
          .arg(look.height)
          .toLatin1();
  d.pipeline = gst_parse_launch(description.constData(), &error);
  if (error) g_error_free(error);
  if (!d.pipeline) return false;
  GstElement* src = gst_bin_get_by_name(GST_BIN(d.pipeline), "src");
  d.sink = gst_bin_get_by_name(GST_BIN(d.pipeline), "sink");
  if (!src || !d.sink) {
    if (src) gst_object_unref(src);
    return false;
  }
  g_object_set(src, "uri", uri.constData(), nullptr);
  gst_object_unref(src);
  gst_object_unref(d.sink);  // the bin keeps it alive
  gst_element_set_state(d.pipeline, GST_STATE_PAUSED);
  if (!Settle(d.pipeline, kOpenWait)) return false;

  // Size from the negotiated caps (upright); rate and count from the look.
  GstPad* pad = gst_element_get_static_pad(d.sink, "sink");
  GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
  if (pad) gst_object_unref(pad);
  if (!caps) return false;
  GstVideoInfo info;
  const bool ok = gst_video_info_from_caps(&info, caps);
  gst_caps_unref(caps);
  if (!ok || !FrameSizeAllowed(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)))
    return false;
  SetRate(look.fps);
  FrameCount = static_cast<int>(look.times.size());
  CaptureRate = look.captureRate;
  gint64 duration = 0;
  Duration = gst_element_query_duration(d.pipeline, GST_FORMAT_TIME, &duration) && duration > 0
                 ? static_cast<double>(duration) / GST_SECOND
                 : 0;
  Duration = std::max(Duration, FrameCount * FrameDuration);
  CodecName = look.codec;
  FrameWidth = GST_VIDEO_INFO_WIDTH(&info);
  FrameHeight = GST_VIDEO_INFO_HEIGHT(&info);
  Position = 0;
  CurrentTime = 0;
  d.last = d.Pull(nullptr, kOpenWait);  // the prerolled first frame
  d.decodedPosition = 0;
  if (d.last.isNull()) return false;
  // Some demuxers (MPEG program streams, raw AVI through some elements)
  // cannot seek to an exact frame: a source that would show another frame
  // than the one asked for refuses the file, and the chain moves on to the
  // FFmpeg source. The middle and the last frame are tried.
  d.times = std::move(look.times);
  d.period = period;
  for (const int probe : {FrameCount / 2, FrameCount - 1}) {
    if (probe <= 0) continue;
    const double target = d.times[static_cast<std::size_t>(probe)] + 0.05 * period;
    if (!d.Seek(target)) return false;
    const double at = d.PrerollTime();
    if (at < 0 || std::abs(at - d.times[static_cast<std::size_t>(probe)]) > 0.5 * period)
      return false;
    d.decodedPosition = -1;
  }
  return true;
}

QImage TDSPlay::Decode() {
  Impl& d = *d_;
  if (!d.pipeline) return QImage();
  const int n = std::clamp(Position, 0, FrameCount - 1);
  if (n == d.decodedPosition && !d.last.isNull()) return d.last;
  if (const QImage* img = d.Cached(n)) return *img;
  // The next frame: one step of the paused pipeline, much cheaper than a seek.
  if (d.decodedPosition >= 0 && n == d.decodedPosition + 1 && d.StepTo(n)) return d.last;
  // A few frames back: from a little earlier, stepping forward, so that the
  // next steps back find their frames decoded.
  const int back = d.decodedPosition - n;
  const int from = back > 0 && back <= kRun ? std::max(0, n - kRun + 1) : n;
  if (!d.SeekTo(from)) return QImage();
  for (int k = from + 1; k <= n; ++k)
    if (!d.StepTo(k) && !d.SeekTo(k)) return QImage();
  return d.decodedPosition == n ? d.last : QImage();
}

}  // namespace mlb
