/*
 * Drives cameras through GStreamer: it lists video sources from a device monitor, turns each
 * device's caps into a list of formats, and builds one pipeline for the selected device and format
 * with gst_parse_launch. Preview frames arrive on an appsink streaming thread and are copied into
 * a QImage under a mutex. While recording, pad probes count the written frames and the gaps in
 * their times. StopRecording sends an end of stream into the recording branch, waits for it at the
 * file sink, then rebuilds the preview pipeline. Calls go in order: Devices, then SelectDevice and
 * SelectFormat, then StartPreview or StartRecording; changing the device or format releases the
 * running pipeline.
 */
#include "backends/gstreamer/UnitDSCapture.h"

#include "backends/v4l2/UnitV4l2Controls.h"
#include "backends/vfw/UnitVfwRecord.h"
#include "common/UnitLanguage.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <tuple>

#include <linux/videodev2.h>

#include <QFile>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

namespace mlb {

namespace {

// The encoders a recording may use, as the writer names them.
struct TCodec {
  // element is the factory name HasElement checks, name is what Codecs shows, and launch is the
  // pipeline fragment Build puts into the recording branch.
  const char* element;
  const char* name;
  const char* launch;
};
// The codec index stored by SelectCodec indexes this array; an index outside it makes Build record
// uncompressed BGR instead.
constexpr TCodec kCodecs[] = {
    {"jpegenc", "Motion JPEG", "jpegenc quality=90"},
    {"avenc_mpeg4", "MPEG-4", "avenc_mpeg4 bitrate=8000000 gop-size=30"},
};

// Only the factory's presence matters, so the reference the lookup returns is dropped at once.
bool HasElement(const char* name) {
  GstElementFactory* f = gst_element_factory_find(name);
  if (!f) return false;
  gst_object_unref(f);
  return true;
}

// Appends one TCaptureFormat per usable frame rate of a caps structure; only JPEG and raw video
// are taken, and a structure whose width or height is not a fixed integer is skipped.
void AddFormats(const GstStructure* s, QList<TCaptureFormat>& out) {
  const bool mjpeg = gst_structure_has_name(s, "image/jpeg");
  if (!mjpeg && !gst_structure_has_name(s, "video/x-raw")) return;
  int w = 0, h = 0;
  if (!gst_structure_get_int(s, "width", &w) || !gst_structure_get_int(s, "height", &h)) return;
  const GValue* fr = gst_structure_get_value(s, "framerate");
  // Skips non-positive fractions and repeats of the same size, rate (within 1e-6) and compression,
  // so raw structures that differ only in pixel format, such as two 640x480 at 30/1, give one
  // entry.
  auto add = [&](int n, int d) {
    if (n <= 0 || d <= 0) return;
    TCaptureFormat f;
    f.width = w, f.height = h, f.rate = static_cast<double>(n) / d, f.mjpeg = mjpeg;
    for (const TCaptureFormat& e : out)
      if (e.width == w && e.height == h && std::abs(e.rate - f.rate) < 1e-6 && e.mjpeg == mjpeg)
        return;
    out.push_back(f);
  };
  // A structure without a framerate field adds nothing.
  if (!fr) return;
  if (GST_VALUE_HOLDS_FRACTION(fr)) {
    add(gst_value_get_fraction_numerator(fr), gst_value_get_fraction_denominator(fr));
  } else if (GST_VALUE_HOLDS_LIST(fr)) {
    for (guint i = 0; i < gst_value_list_get_size(fr); ++i) {
      const GValue* v = gst_value_list_get_value(fr, i);
      if (GST_VALUE_HOLDS_FRACTION(v))
        add(gst_value_get_fraction_numerator(v), gst_value_get_fraction_denominator(v));
    }
  } else if (GST_VALUE_HOLDS_FRACTION_RANGE(fr)) {
    const GValue* hi = gst_value_get_fraction_range_max(fr);
    add(gst_value_get_fraction_numerator(hi), gst_value_get_fraction_denominator(hi));
  }
}

}  // namespace

struct TDSCapture::Impl {
  std::vector<GstDevice*> devices;  // owned; null entry = the test camera
  // names and paths run parallel to devices: entry i of each describes the same camera.
  QStringList names;
  QStringList paths;  // device nodes ("" when unknown)
  // The test camera's own settings (brightness, contrast, saturation in
  // hundredths), applied by a colour-balance element.
  int balance[3] = {0, 100, 100};
  // device and format index devices and formats, with -1 for none; codec indexes kCodecs, with -1
  // for uncompressed.
  int device = -1, format = -1, codec = 0;
  QList<TCaptureFormat> formats;

  // Null while neither preview nor recording runs; Previewing reports exactly this.
  GstElement* pipeline = nullptr;
  GstElement* recordQueue = nullptr;  // start of the recording branch
  bool recording = false;
  QString file;
  // Keeps the first error text until TakeError clears it.
  std::string pendingError;

  // Shared with the streaming threads.
  mutable std::mutex mutex;
  // latest and serial are guarded by mutex; serial grows by one per preview frame, so a caller can
  // tell a new frame from a repeated one.
  QImage latest;
  std::uint64_t serial = 0;
  // Atomic because the pad probes update them on streaming threads while the owner reads them.
  std::atomic<std::int64_t> written{0}, dropped{0};
  std::atomic<bool> ended{false};
  std::atomic<std::uint64_t> lastPts{GST_CLOCK_TIME_NONE};
  // Expected nanoseconds between frames; 0 turns drop counting off.
  std::uint64_t frameNs = 0;

  ~Impl() {
    // The pipeline goes first, so no callback that holds this can still run when the devices are
    // released.
    Stop();
    for (GstDevice* d : devices)
      if (d) gst_object_unref(d);
  }

  // Setting the NULL state stops the streaming threads before the last reference is dropped;
  // recordQueue holds its own reference from gst_bin_get_by_name, released separately.
  void Stop() {
    if (pipeline) {
      gst_element_set_state(pipeline, GST_STATE_NULL);
      gst_object_unref(pipeline);
    }
    pipeline = nullptr;
    if (recordQueue) gst_object_unref(recordQueue);
    recordQueue = nullptr;
  }

  // Needs format to be a valid index into formats; num and den start at 30/1 and are passed to
  // RateFraction with the format's rate.
  QString SourceCaps() const {
    const TCaptureFormat& f = formats[format];
    std::uint32_t num = 30, den = 1;
    RateFraction(f.rate, num, den);
    return QStringLiteral("%1,width=%2,height=%3,framerate=%4/%5")
        .arg(f.mjpeg ? QStringLiteral("image/jpeg") : QStringLiteral("video/x-raw"))
        .arg(f.width)
        .arg(f.height)
        .arg(num)
        .arg(den);
  }

  // Runs on the appsink thread for each preview frame. The caps force BGRx, so each row copies 4
  // bytes per pixel into RGB32. The row stride is the buffer size divided by the height: 1228800
  // bytes for 480 rows gives 2560. Returning OK keeps the stream going even when a sample cannot
  // be read.
  static GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    auto* d = static_cast<Impl*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) return GST_FLOW_OK;
    GstCaps* caps = gst_sample_get_caps(sample);
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    int w = 0, h = 0;
    gst_structure_get_int(s, "width", &w);
    gst_structure_get_int(s, "height", &h);
    GstBuffer* buf = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (w > 0 && h > 0 && gst_buffer_map(buf, &map, GST_MAP_READ)) {
      QImage img(w, h, QImage::Format_RGB32);
      const gsize stride = map.size / static_cast<gsize>(h);
      for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), map.data + stride * static_cast<gsize>(y),
                    static_cast<std::size_t>(w) * 4);
      gst_buffer_unmap(buf, &map);
      // The image is built outside the lock; the lock covers only the swap and the serial.
      std::lock_guard<std::mutex> lock(d->mutex);
      d->latest = std::move(img);
      ++d->serial;
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }

  // Counts the frames entering the file and the gaps in their times.
  static GstPadProbeReturn OnRecorded(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* d = static_cast<Impl*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
      GstBuffer* b = GST_PAD_PROBE_INFO_BUFFER(info);
      const std::uint64_t pts = GST_BUFFER_PTS(b);
      // exchange stores this time and returns the previous one in a single step.
      const std::uint64_t last = d->lastPts.exchange(pts);
      if (d->frameNs > 0 && last != GST_CLOCK_TIME_NONE && pts != GST_CLOCK_TIME_NONE &&
          pts > last) {
        // The gap in frame periods: at 30 fps frameNs is 33333333, so a 100 ms gap gives 3.0 and
        // counts 2 dropped frames; gaps up to 1.5 periods count none.
        const double gap = static_cast<double>(pts - last) / d->frameNs;
        if (gap > 1.5) d->dropped += static_cast<std::int64_t>(std::lround(gap)) - 1;
      }
      // Every buffer counts as written, including the first and those without a time.
      ++d->written;
    }
    return GST_PAD_PROBE_OK;
  }

  // Set on the file sink's pad, this marks ended when the end of stream reaches the file;
  // StopRecording polls that flag.
  static GstPadProbeReturn OnFileEnd(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* d = static_cast<Impl*>(data);
    if (GstEvent* e = GST_PAD_PROBE_INFO_EVENT(info); e && GST_EVENT_TYPE(e) == GST_EVENT_EOS)
      d->ended = true;
    return GST_PAD_PROBE_OK;
  }

  // Any failure leaves pipeline null and a message in pendingError. The Stop at the start means
  // every call discards the running pipeline, including one that is recording.
  bool Build(const QString& recordTo) {
    Stop();
    if (device < 0 || format < 0 || format >= formats.size()) return false;
    const TCaptureFormat& f = formats[format];
    const bool test = devices[static_cast<std::size_t>(device)] == nullptr;
    QString desc;
    // The test camera's whole source chain is text; a real device's source element is added after
    // parsing and linked to the caps filter by hand.
    if (test)
      desc = QStringLiteral(
          "videotestsrc is-live=true pattern=ball ! timeoverlay halignment=left "
          "valignment=bottom font-desc=\"Sans 24\" ! videobalance name=balance ! ");
    desc += QStringLiteral("capsfilter name=caps caps=\"%1\" ! ").arg(SourceCaps());
    // MJPEG is decoded before the tee, so both branches receive raw video.
    if (f.mjpeg) desc += QStringLiteral("jpegdec ! ");
    // The leaky preview queue and the dropping appsink keep only the newest frames, so a slow
    // reader never holds back the recording branch.
    desc += QStringLiteral(
        "videoconvert ! tee name=t "
        "t. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! "
        "video/x-raw,format=BGRx ! appsink name=preview sync=false max-buffers=1 drop=true");
    if (!recordTo.isEmpty()) {
      // A codec of -1, or any index outside kCodecs, records uncompressed BGR.
      const QString encoder = codec >= 0 && codec < static_cast<int>(std::size(kCodecs))
                                  ? QString::fromLatin1(kCodecs[codec].launch)
                                  : QStringLiteral("videoconvert ! video/x-raw,format=BGR");
      // The recording queue has no buffer or time limit, only 536870912 bytes (512 MiB), so
      // encoder delays are absorbed rather than blocking the tee.
      desc += QStringLiteral(
                  " t. ! queue name=record max-size-buffers=0 max-size-time=0 "
                  "max-size-bytes=536870912 ! %1 ! avimux ! filesink name=file")
                  .arg(encoder);
    }
    GError* err = nullptr;
    pipeline = gst_parse_launch(desc.toUtf8().constData(), &err);
    // The pipeline may exist even when err is set; Stop releases it.
    if (err) {
      pendingError = err->message;
      g_error_free(err);
      Stop();
      return false;
    }
    if (!test) {
      GstElement* src =
          gst_device_create_element(devices[static_cast<std::size_t>(device)], nullptr);
      GstElement* caps = gst_bin_get_by_name(GST_BIN(pipeline), "caps");
      const bool linked = src && gst_bin_add(GST_BIN(pipeline), src) && gst_element_link(src, caps);
      // gst_bin_get_by_name returned a reference, dropped whether or not the link succeeded.
      gst_object_unref(caps);
      if (!linked) {
        pendingError = "the device cannot be used";
        Stop();
        return false;
      }
    }
    // Affects only the test chain, the one pipeline with an element named balance.
    ApplyBalance();
    GstElement* preview = gst_bin_get_by_name(GST_BIN(pipeline), "preview");
    GstAppSinkCallbacks cb{};
    cb.new_sample = &Impl::OnSample;
    // this is the callbacks' user data, so Impl must outlive the pipeline; the destructor calls
    // Stop for that reason.
    gst_app_sink_set_callbacks(GST_APP_SINK(preview), &cb, this, nullptr);
    gst_object_unref(preview);
    if (!recordTo.isEmpty()) {
      GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "file");
      g_object_set(sink, "location", QFile::encodeName(recordTo).constData(), nullptr);
      GstPad* pad = gst_element_get_static_pad(sink, "sink");
      gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &Impl::OnFileEnd, this, nullptr);
      gst_object_unref(pad);
      gst_object_unref(sink);
      // Kept with its own reference so StopRecording can send the end of stream into this queue's
      // sink pad.
      recordQueue = gst_bin_get_by_name(GST_BIN(pipeline), "record");
      GstPad* qpad = gst_element_get_static_pad(recordQueue, "src");
      gst_pad_add_probe(qpad, GST_PAD_PROBE_TYPE_BUFFER, &Impl::OnRecorded, this, nullptr);
      gst_object_unref(qpad);
      // Counters are reset only for a recording; preview builds keep the last recording's counts
      // readable after StopRecording returns to preview.
      written = 0;
      dropped = 0;
      ended = false;
      lastPts = GST_CLOCK_TIME_NONE;
      // At 25 fps, for example, this gives 40000000 ns.
      frameNs = f.rate > 0 ? static_cast<std::uint64_t>(1e9 / f.rate) : 0;
    }
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      // A message from the bus is preferred over the generic text.
      TakeBusError();
      if (pendingError.empty()) pendingError = "the device does not start";
      Stop();
      return false;
    }
    return true;
  }

  // Hundredths become the element's doubles, so a contrast of 150 becomes 1.5.
  void ApplyBalance() {
    if (!pipeline) return;
    if (GstElement* b = gst_bin_get_by_name(GST_BIN(pipeline), "balance")) {
      g_object_set(b, "brightness", balance[0] / 100.0, "contrast", balance[1] / 100.0,
                   "saturation", balance[2] / 100.0, nullptr);
      gst_object_unref(b);
    }
  }

  bool TestCamera() const {
    return device >= 0 && device < static_cast<int>(devices.size()) &&
           devices[static_cast<std::size_t>(device)] == nullptr;
  }

  // Drains every error on the bus but keeps a text only when none is pending.
  void TakeBusError() {
    if (!pipeline) return;
    GstBus* bus = gst_element_get_bus(pipeline);
    while (GstMessage* m = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
      GError* e = nullptr;
      gst_message_parse_error(m, &e, nullptr);
      if (e && pendingError.empty()) pendingError = e->message;
      if (e) g_error_free(e);
      gst_message_unref(m);
    }
    gst_object_unref(bus);
  }
};

TDSCapture::TDSCapture() : d_(std::make_unique<Impl>()) {
  // GStreamer is initialized only when it has not been initialized yet.
  if (!gst_is_initialized()) gst_init(nullptr, nullptr);
}

TDSCapture::~TDSCapture() = default;

QString TDSCapture::TestCameraName() {
  return Tr("Testovací kamera (Motilab)");
}

QStringList TDSCapture::Devices() {
  Impl& d = *d_;
  // The selection follows its device through the refresh.
  const QString selected = d.device >= 0 ? d.names.value(d.device) : QString();
  // The old references are released and every index becomes stale; the selection is found again by
  // name below.
  for (GstDevice* dev : d.devices)
    if (dev) gst_object_unref(dev);
  d.devices.clear();
  d.names.clear();
  d.paths.clear();
  GstDeviceMonitor* monitor = gst_device_monitor_new();
  gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
  if (gst_device_monitor_start(monitor)) {
    GList* list = gst_device_monitor_get_devices(monitor);
    for (GList* l = list; l; l = l->next) {
      auto* dev = static_cast<GstDevice*>(l->data);
      gchar* name = gst_device_get_display_name(dev);
      d.names << QString::fromUtf8(name);
      g_free(name);
      QString path;
      if (GstStructure* props = gst_device_get_properties(dev)) {
        // The first of the two keys that has a value wins; with neither, the path stays empty.
        for (const char* key : {"api.v4l2.path", "device.path"})
          if (const gchar* p = gst_structure_get_string(props, key); p && path.isEmpty())
            path = QString::fromUtf8(p);
        gst_structure_free(props);
      }
      d.paths << path;
      d.devices.push_back(dev);  // the list's reference is kept
    }
    g_list_free(list);
    gst_device_monitor_stop(monitor);
  }
  gst_object_unref(monitor);
  // The test camera is appended last, and only when the variable equals 1.
  if (qEnvironmentVariableIntValue("MOTILAB_TEST_CAMERA") == 1) {
    d.devices.push_back(nullptr);
    d.names << TestCameraName();
    d.paths << QString();
  }
  // The selection is matched by display name, so of two equal names the first wins; a vanished
  // device gives -1, while formats and format stay as they were.
  d.device = selected.isEmpty() ? -1 : static_cast<int>(d.names.indexOf(selected));
  return d.names;
}

bool TDSCapture::SelectDevice(int index) {
  Impl& d = *d_;
  // A negative index releases the pipeline, clears the selection and always succeeds.
  if (index < 0) {
    Release();
    d.device = -1;
    d.formats.clear();
    d.format = -1;
    return true;
  }
  if (index >= static_cast<int>(d.devices.size())) return false;
  // Selecting the current device again keeps the pipeline and the formats.
  if (index == d.device) return true;
  Release();
  d.device = index;
  d.formats.clear();
  if (GstDevice* dev = d.devices[static_cast<std::size_t>(index)]) {
    if (GstCaps* caps = gst_device_get_caps(dev)) {
      for (guint i = 0; i < gst_caps_get_size(caps); ++i)
        AddFormats(gst_caps_get_structure(caps, i), d.formats);
      gst_caps_unref(caps);
    }
  } else {
    // The test camera offers six fixed raw formats; the first, 640x480 at 30 fps, becomes the
    // default.
    for (const auto& [w, h, r] :
         {std::tuple(640, 480, 30.0), std::tuple(320, 240, 30.0), std::tuple(320, 240, 25.0),
          std::tuple(1280, 720, 30.0), std::tuple(1280, 720, 25.0), std::tuple(640, 480, 15.0)}) {
      TCaptureFormat f;
      f.width = w, f.height = h, f.rate = r;
      d.formats.push_back(f);
    }
  }
  // A device with no usable caps leaves format at -1, and Build then refuses to start.
  d.format = d.formats.isEmpty() ? -1 : 0;
  return true;
}

int TDSCapture::Device() const {
  return d_->device;
}

QList<TCaptureFormat> TDSCapture::Formats() {
  return d_->formats;
}

bool TDSCapture::SelectFormat(int index) {
  Impl& d = *d_;
  if (index < 0 || index >= d.formats.size()) return false;
  if (index == d.format) return true;
  // A different format stops the pipeline; the caller must start the preview again.
  Release();
  d.format = index;
  return true;
}

int TDSCapture::Format() const {
  return d_->format;
}

QStringList TDSCapture::Codecs() {
  QStringList names;
  // Only codecs whose element exists are listed, in array order.
  for (const TCodec& c : kCodecs)
    if (HasElement(c.element)) names << QString::fromLatin1(c.name);
  return names;
}

void TDSCapture::SelectCodec(int index) {
  // An index outside kCodecs is stored as -1, which means uncompressed.
  d_->codec = index < 0 || index >= static_cast<int>(std::size(kCodecs)) ? -1 : index;
}

int TDSCapture::Codec() const {
  return d_->codec;
}

bool TDSCapture::StartPreview() {
  Impl& d = *d_;
  // Any running pipeline, preview or recording, counts as success.
  if (d.pipeline) return true;
  return d.Build(QString());
}

bool TDSCapture::Previewing() const {
  return d_->pipeline != nullptr;
}

void TDSCapture::Release() {
  // StopRecording finishes the file and rebuilds the preview, which the Stop below then tears
  // down.
  if (d_->recording) StopRecording();
  d_->Stop();
}

bool TDSCapture::StartRecording(const QString& file) {
  Impl& d = *d_;
  if (d.recording) return false;
  d.file = file;
  // Build replaces the preview with a recording pipeline; if it fails, the preview is gone too.
  d.recording = d.Build(file);
  return d.recording;
}

bool TDSCapture::StopRecording() {
  Impl& d = *d_;
  if (!d.recording) return false;
  d.recording = false;
  bool complete = false;
  if (d.pipeline && d.recordQueue) {
    // The end of stream goes into the recording branch only, so the file is
    // completed even when the camera itself has failed.
    GstPad* pad = gst_element_get_static_pad(d.recordQueue, "sink");
    gst_pad_send_event(pad, gst_event_new_eos());
    gst_object_unref(pad);
    // Waits up to 1000 times 10 ms, that is 10 s, for the end of stream at the file; on a time-out
    // the result is false.
    for (int i = 0; i < 1000 && !d.ended; ++i) g_usleep(10000);
    complete = d.ended;
  }
  d.Stop();
  // Back to the live picture.
  d.Build(QString());
  return complete;
}

bool TDSCapture::Recording() const {
  return d_->recording;
}
std::int64_t TDSCapture::FramesWritten() const {
  return d_->written;
}
std::int64_t TDSCapture::FramesDropped() const {
  return d_->dropped;
}

QImage TDSCapture::LatestFrame(std::uint64_t* serial) const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  // Under one lock, the serial and the image belong to the same frame.
  if (serial) *serial = d_->serial;
  return d_->latest;
}

QString TDSCapture::TakeError() {
  // Bus errors are collected before the text is taken and cleared.
  d_->TakeBusError();
  const QString e = QString::fromStdString(d_->pendingError);
  d_->pendingError.clear();
  return e;
}

QString TDSCapture::LastError() const {
  // Unlike TakeError, this neither reads the bus nor clears the text.
  return QString::fromStdString(d_->pendingError);
}

QString TDSCapture::DeviceName() const {
  // value gives an empty string when no device is selected.
  return d_->names.value(d_->device);
}

QString TDSCapture::DevicePath() const {
  return d_->paths.value(d_->device);
}

namespace {

// The test camera's settings: the usual first three of a webcam.
constexpr quint32 kBalanceIds[3] = {V4L2_CID_BRIGHTNESS, V4L2_CID_CONTRAST, V4L2_CID_SATURATION};

}  // namespace

QList<TCaptureControl> TDSCapture::Controls() {
  Impl& d = *d_;
  // The test camera's ranges are the balance hundredths: brightness -100 to 100 with default 0,
  // contrast and saturation 0 to 200 with default 100; a real camera's controls come from its
  // node, and no node means none.
  if (d.TestCamera()) {
    QList<TCaptureControl> out;
    for (int k = 0; k < 3; ++k) {
      TCaptureControl c;
      c.id = kBalanceIds[k];
      c.name = V4l2ControlName(c.id, QString());
      c.minimum = k == 0 ? -100 : 0;
      c.maximum = k == 0 ? 100 : 200;
      c.defaultValue = k == 0 ? 0 : 100;
      c.value = d.balance[k];
      out << c;
    }
    return out;
  }
  const QString path = DevicePath();
  return path.isEmpty() ? QList<TCaptureControl>() : ReadV4l2Controls(path);
}

bool TDSCapture::SetControl(quint32 id, int value, QString* why) {
  Impl& d = *d_;
  // An id outside the three balance ids falls through to the path check; the test camera has no
  // path, so the base class decides.
  if (d.TestCamera()) {
    for (int k = 0; k < 3; ++k)
      if (kBalanceIds[k] == id) {
        if (value < (k == 0 ? -100 : 0) || value > (k == 0 ? 100 : 200)) {
          if (why) *why = Tr("Hodnota je mimo rozsah, který zařízení přijímá.");
          return false;
        }
        d.balance[k] = value;
        d.ApplyBalance();
        return true;
      }
  }
  const QString path = DevicePath();
  if (path.isEmpty()) return TCaptureDevice::SetControl(id, value, why);
  return WriteV4l2Control(path, id, value, why);
}

bool TDSCapture::DevicePresent(const QString& name) {
  // A camera with a known node is looked for by its node first (cheap); the
  // system is asked for its devices only once the node is back.
  const qsizetype known = d_->names.indexOf(name);
  const QString path = known >= 0 ? d_->paths.value(known) : QString();
  if (!path.isEmpty() && !QFile::exists(path)) return false;
  return Devices().contains(name);
}

void TDSCapture::SimulateDeviceError() {
  Impl& d = *d_;
  if (!d.pipeline) return;
  GstElement* caps = gst_bin_get_by_name(GST_BIN(d.pipeline), "caps");
  // Posted from the caps filter onto the bus as a failing source would do it; TakeError then
  // reports this text.
  GError* e = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ,
                                  "Could not read from resource (simulated unplug)");
  gst_element_post_message(caps, gst_message_new_error(GST_OBJECT(caps), e, "simulated"));
  g_error_free(e);
  gst_object_unref(caps);
}

}  // namespace mlb
