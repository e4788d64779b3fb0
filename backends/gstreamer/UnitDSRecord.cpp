/*
 * Writes AVI files through a GStreamer pipeline whose encoder comes from a fixed list, filtered to
 * what this machine can run under avimux. Begin builds the pipeline and a temporary file beside
 * the target. Push timestamps each picture and feeds it into appsrc. Finish sends end of stream,
 * waits for it on the bus and moves the temporary file onto the target, while Abort tears
 * everything down and deletes the temporary file. WriteImages and WriteEdit drive that Begin,
 * Push…, Finish order, and any failure inside it ends in Abort with detail_ set; BuildBlocks turns
 * a frame map into the stretches WriteEdit walks.
 */
#include "backends/gstreamer/UnitDSRecord.h"

#include "backends/UnitWrittenFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "backends/vfw/UnitVfwRecord.h"
#include "common/UnitLanguage.h"
#include "measurement/UnitFrameMap.h"
#include "video/UnitFrameSource.h"

namespace mlb {

// Times are in the 100 ns units of FrameUnits: at Rate 25 a frame is 400000 units, so StartFrame
// 10 gives 4000000; Rate 0 makes every time 0.
std::int64_t TBlocSource::MediaStart() const {
  return std::llround(static_cast<double>(StartFrame) * FrameUnits());
}
std::int64_t TBlocSource::MediaEnd() const {
  return std::llround(static_cast<double>(EndFrame) * FrameUnits());
}
// The time-line variants add TimeOffset before scaling: StartFrame 10 with TimeOffset 3 at Rate 25
// gives 13 × 400000 = 5200000.
std::int64_t TBlocSource::TimelineStart() const {
  return std::llround(static_cast<double>(StartFrame + TimeOffset) * FrameUnits());
}
std::int64_t TBlocSource::TimelineEnd() const {
  return std::llround(static_cast<double>(EndFrame + TimeOffset) * FrameUnits());
}

// Two passes: the first cuts runs of visible frames, the second splits a run where its frames jump
// ahead on the time line; each block then takes the time shift of its first frame. A rate that is
// not positive and finite is stored as 0.
std::vector<TBlocSource> BuildBlocks(const TFrameMap& map, int frames, double fps) {
  std::vector<TBlocSource> blocks;
  const double rate = fps > 0 && std::isfinite(fps) ? fps : 0;
  // One block per run of kept frames; it ends at the first hidden frame, or
  // past the last frame (so the last frame is written too).
  for (int raw = 0; raw < frames; ++raw) {
    const bool kept = map.IsVisible(raw);
    // A block opens at each visible frame whose predecessor is hidden (or at frame 0) and is
    // closed at the next hidden frame. Example: visibility 1,1,0,1 over 4 frames gives [0,2) and a
    // block opening at 3 whose end is filled in below.
    if (kept && (raw == 0 || !map.IsVisible(raw - 1))) {
      TBlocSource b;
      b.StartFrame = raw;
      b.Rate = rate;
      blocks.push_back(b);
    } else if (!kept && raw > 0 && map.IsVisible(raw - 1) && !blocks.empty()) {
      blocks.back().EndFrame = raw;
    }
  }
  if (blocks.empty()) return blocks;
  // Only the last block can still be open here, since every earlier one was followed by a hidden
  // frame; in the example it becomes [3,4).
  if (blocks.back().EndFrame < 0) blocks.back().EndFrame = frames;
  // A gap on the time line splits the block it opens in.
  int last = -1, gap = 0;
  for (int raw = 0; raw < frames; ++raw) {
    if (!map.IsVisible(raw)) continue;
    const int place = raw + map.TimeShift(raw);
    // A jump of two or more places leaves place - last - 1 empty slots. Example: raw 0 and 1 at
    // places 0 and 1, raw 2 shifted by 2 to place 4: 4 - 2 >= 1, so gap = 4 - 1 - 1 = 2. A first
    // frame at place 1 also counts, as a gap of 1 after the -1 start.
    if (place - 2 >= last) gap += place - last - 1;
    last = place;
    if (gap <= 0) continue;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      TBlocSource& b = blocks[i];
      // The frame's block is found; unless the frame already starts it, the part before the frame
      // is inserted as a block of its own ahead of it, and the found block now starts at this
      // frame. In the example [0,5) becomes [0,2) and [2,5).
      if (b.StartFrame <= raw && raw < b.EndFrame) {
        if (b.StartFrame != raw) {
          TBlocSource front = b;
          front.EndFrame = raw;
          b.StartFrame = raw;
          blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(i), front);
        }
        break;
      }
    }
    gap = 0;
  }
  // Each block's offset is read at its first frame, so the frames inside a block share it; the
  // example gets offsets 0 and 2.
  for (TBlocSource& b : blocks) b.TimeOffset = map.TimeShift(static_cast<int>(b.StartFrame));
  return blocks;
}

namespace {

// The encoders offered, in this order, with the settings that give a
// faithful picture; only those this machine has, that the AVI multiplexer
// takes and that start (hardware encoders without their device do not).
struct TEncoder {
  QString element, description, launch;
};

// Built once on first use and kept for the process; indexes into this list are what codec_
// selects. Empty when GStreamer has no avimux or no video sink template for it.
const std::vector<TEncoder>& Encoders() {
  static const std::vector<TEncoder> list = [] {
    const TEncoder known[] = {
        {QStringLiteral("jpegenc"), QStringLiteral("Motion JPEG"),
         QStringLiteral("jpegenc quality=90")},
        {QStringLiteral("avenc_mpeg4"), QStringLiteral("MPEG-4 part 2"),
         QStringLiteral("avenc_mpeg4 bitrate=8000000 gop-size=30")},
        {QStringLiteral("x264enc"), QStringLiteral("H.264 (x264)"),
         QStringLiteral("x264enc speed-preset=veryfast bframes=0 key-int-max=30 quantizer=18 "
                        "pass=quant")},
        {QStringLiteral("avenc_huffyuv"), Tr("Huffyuv (bezeztrátový)"),
         QStringLiteral("avenc_huffyuv")},
        {QStringLiteral("vp8enc"), QStringLiteral("VP8"),
         QStringLiteral("vp8enc target-bitrate=8000000 deadline=1 keyframe-max-dist=30")},
        {QStringLiteral("avenc_msmpeg4"), QStringLiteral("MPEG-4 Microsoft v3"),
         QStringLiteral("avenc_msmpeg4 bitrate=8000000")},
    };
    std::vector<TEncoder> out;
    // Element factories can only be searched once GStreamer is initialized.
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    GstElementFactory* mux = gst_element_factory_find("avimux");
    if (!mux) return out;
    GstCaps* accepted = nullptr;
    // The caps of avimux's video sink pad template are what an encoder's output has to match.
    for (const GList* t = gst_element_factory_get_static_pad_templates(mux); t; t = t->next) {
      auto* templ = static_cast<GstStaticPadTemplate*>(t->data);
      if (templ->direction == GST_PAD_SINK && std::strncmp(templ->name_template, "video", 5) == 0)
        accepted = gst_static_pad_template_get_caps(templ);
    }
    gst_object_unref(mux);
    if (!accepted) return out;
    for (const TEncoder& k : known) {
      GstElementFactory* f = gst_element_factory_find(k.element.toUtf8().constData());
      if (!f) continue;
      GList* one = g_list_append(nullptr, f);
      // With GST_PAD_SRC the filter keeps the factory when its source pads can produce caps
      // intersecting the accepted ones; FALSE for subset-only means a partial overlap is enough.
      GList* fit = gst_element_factory_list_filter(one, accepted, GST_PAD_SRC, FALSE);
      bool starts = false;
      if (fit) {
        GstElement* e = gst_element_factory_create(f, nullptr);
        if (e) {
          // Reaching READY is the test that the element starts; it is set back to NULL before its
          // reference is dropped.
          starts = gst_element_set_state(e, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
          gst_element_set_state(e, GST_STATE_NULL);
          gst_object_unref(e);
        }
      }
      gst_plugin_feature_list_free(fit);
      g_list_free(one);
      gst_object_unref(f);
      if (starts) out.push_back(k);
    }
    gst_caps_unref(accepted);
    return out;
  }();
  return list;
}

}  // namespace

// Holds the live pipeline and its appsrc (a reference of its own), the temporary and final paths,
// and the frame size and rate fraction every pushed buffer uses; next counts buffers for their
// timestamps.
struct TDSRecord::Impl {
  GstElement* pipeline = nullptr;
  GstAppSrc* src = nullptr;
  QString temp, output;
  QSize size;
  std::uint32_t rate = 25, scale = 1;
  std::uint64_t next = 0;

  void Free() {
    // The pipeline goes to NULL before the last unref so its streaming threads stop and filesink
    // closes its file.
    if (pipeline) {
      gst_element_set_state(pipeline, GST_STATE_NULL);
      gst_object_unref(pipeline);
    }
    if (src) gst_object_unref(src);
    pipeline = nullptr;
    src = nullptr;
  }
  // The first error on the bus, empty when none (waiting up to `ms`; -1: the
  // end of the stream is awaited and a time-out is an error).
  QString Error(int ms, bool awaitEnd) {
    // With awaitEnd false the bus is only drained of what is already queued (time-out 0); with
    // awaitEnd true each pop waits up to ms and an empty pop means the end never came. An EOS
    // message ends the loop with no error; the first ERROR message gives the text.
    GstBus* bus = gst_element_get_bus(pipeline);
    QString error;
    const GstClockTime wait = ms < 0 ? 0 : static_cast<GstClockTime>(ms) * GST_MSECOND;
    for (;;) {
      GstMessage* m = gst_bus_timed_pop_filtered(
          bus, awaitEnd ? wait : 0,
          static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
      if (!m) {
        if (awaitEnd) error = QStringLiteral("the video was not finished in time");
        break;
      }
      const bool eos = GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
      if (!eos) {
        GError* e = nullptr;
        gst_message_parse_error(m, &e, nullptr);
        error = QString::fromUtf8(e ? e->message : "GStreamer error");
        if (e) g_error_free(e);
      }
      gst_message_unref(m);
      if (eos || !error.isEmpty()) break;
    }
    gst_object_unref(bus);
    return error;
  }
};

TDSRecord::TDSRecord() : d_(std::make_unique<Impl>()) {
  if (!gst_is_initialized()) gst_init(nullptr, nullptr);
}

// Stops any pipeline still running and deletes its temporary file.
TDSRecord::~TDSRecord() {
  Abort();
}

QStringList TDSRecord::CodecNames() {
  QStringList names;
  for (const TEncoder& e : Encoders()) names << e.description;
  return names;
}

// A codec_ out of range, -1 included, gives an empty name, the same case Begin writes as
// uncompressed.
QString TDSRecord::CodecName() {
  const auto& list = Encoders();
  return codec_ >= 0 && codec_ < static_cast<int>(list.size())
             ? list[static_cast<std::size_t>(codec_)].description
             : QString();
}

QString TDSRecord::ElementName() {
  const auto& list = Encoders();
  return codec_ >= 0 && codec_ < static_cast<int>(list.size())
             ? list[static_cast<std::size_t>(codec_)].element
             : QString();
}

QStringList TDSRecord::ElementNames() {
  QStringList names;
  for (const TEncoder& e : Encoders()) names << e.element;
  return names;
}

// The last entry with that element name wins; none leaves codec_ at -1, which Begin treats as no
// encoder.
bool TDSRecord::SelectElement(const QString& element) {
  const auto& list = Encoders();
  codec_ = -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].element == element) codec_ = static_cast<int>(i);
  return codec_ >= 0;
}

QString TDSRecord::ErrorText() const {
  // Code 2 is set where the target cannot be replaced or written; every other code gives the
  // general text.
  if (error_ == 2)
    return Tr(
        "Není možné nahradit soubor stejného jména (pravděpodobně je již otevřen jiným "
        "programem)");
  return Tr("Neznámá chyba");
}

bool TDSRecord::Begin(const QString& output, QSize size, double fps) {
  // Abort first drops any pipeline and temporary file left from an earlier write; error_ stays 1
  // until Finish succeeds.
  Abort();
  error_ = 1;
  frames_ = 0;
  detail_.clear();
  Impl& d = *d_;
  // !(fps > 0) also rejects NaN.
  if (size.width() < 1 || size.height() < 1 || !(fps > 0) || output.isEmpty()) {
    detail_ = QStringLiteral("no size or no rate");
    return false;
  }
  // The target must be replaceable: a folder standing there cannot be.
  if (QFileInfo(output).isDir()) {
    error_ = 2;
    detail_ = output + QStringLiteral(": a folder of that name exists");
    return false;
  }
  // The temporary file is created in the target's folder; keeping it after close (setAutoRemove
  // false) holds the name, which filesink then overwrites.
  QTemporaryFile t(QFileInfo(output).absolutePath() + QStringLiteral("/.motilab-XXXXXX.avi"));
  t.setAutoRemove(false);
  if (!t.open()) {
    detail_ = QFileInfo(output).absolutePath() + QStringLiteral(": the folder cannot be written");
    return false;
  }
  d.temp = t.fileName();
  t.close();
  d.output = output;
  d.size = size;
  // RateFraction fills d.rate and d.scale; the caps and every timestamp then use the fraction rate
  // / scale frames per second instead of the double.
  RateFraction(fps, d.rate, d.scale);
  d.next = 0;
  const auto& encoders = Encoders();
  // Uncompressed: 24-bit pictures, as the other writers store them.
  const QString middle = codec_ >= 0 && codec_ < static_cast<int>(encoders.size())
                             ? encoders[static_cast<std::size_t>(codec_)].launch
                             : QStringLiteral("video/x-raw,format=BGR");
  // block=true with max-bytes makes a push wait while 64 MiB are queued instead of growing memory;
  // format=time means buffers carry their own timestamps, set in Push.
  const QString launch =
      QStringLiteral(
          "appsrc name=src format=time block=true max-bytes=67108864 ! videoconvert ! %1 ! "
          "avimux ! filesink name=sink")
          .arg(middle);
  GError* err = nullptr;
  d.pipeline = gst_parse_launch(launch.toUtf8().constData(), &err);
  if (err) {
    detail_ = QString::fromUtf8(err->message);
    g_error_free(err);
    Abort();
    return false;
  }
  GstElement* sink = gst_bin_get_by_name(GST_BIN(d.pipeline), "sink");
  g_object_set(sink, "location", QFile::encodeName(d.temp).constData(), nullptr);
  gst_object_unref(sink);
  d.src = GST_APP_SRC(gst_bin_get_by_name(GST_BIN(d.pipeline), "src"));
  // BGRx matches the bytes of QImage::Format_RGB32 as Push copies them; videoconvert turns that
  // into whatever the encoder, or the BGR filter when there is none, takes.
  GstCaps* caps = gst_caps_new_simple(
      "video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, size.width(), "height",
      G_TYPE_INT, size.height(), "framerate", GST_TYPE_FRACTION, static_cast<int>(d.rate),
      static_cast<int>(d.scale), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
  gst_app_src_set_caps(d.src, caps);
  gst_caps_unref(caps);
  if (gst_element_set_state(d.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    detail_ = d.Error(0, false);
    if (detail_.isEmpty()) detail_ = QStringLiteral("the writing pipeline does not start");
    Abort();
    return false;
  }
  return true;
}

bool TDSRecord::Push(const QImage& picture) {
  Impl& d = *d_;
  if (!d.pipeline) return false;
  // Pictures of another size are stretched to the size given to Begin, aspect ratio ignored.
  QImage frame = picture.size() == d.size
                     ? picture
                     : picture.scaled(d.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (frame.format() != QImage::Format_RGB32) frame = frame.convertToFormat(QImage::Format_RGB32);
  // The buffer is packed at width × 4 bytes per row; rows are copied one by one through
  // constScanLine.
  const gsize row = static_cast<gsize>(d.size.width()) * 4;
  GstBuffer* buf =
      gst_buffer_new_allocate(nullptr, row * static_cast<gsize>(d.size.height()), nullptr);
  GstMapInfo map;
  gst_buffer_map(buf, &map, GST_MAP_WRITE);
  for (int y = 0; y < d.size.height(); ++y)
    std::memcpy(map.data + row * static_cast<gsize>(y), frame.constScanLine(y), row);
  gst_buffer_unmap(buf, &map);
  // Times on the exact rate grid.
  GST_BUFFER_PTS(buf) = gst_util_uint64_scale(d.next, GST_SECOND * d.scale, d.rate);
  // With the PTS set just above at next × scale / rate seconds (rate 30000, scale 1001: frame 3
  // starts at 3 × 1001 / 30000 = 0.1001 s), the duration is the distance to the next grid point,
  // so rounding never adds up along the file.
  GST_BUFFER_DURATION(buf) =
      gst_util_uint64_scale(d.next + 1, GST_SECOND * d.scale, d.rate) - GST_BUFFER_PTS(buf);
  ++d.next;
  // gst_app_src_push_buffer takes ownership of buf, so it is not unreffed here whatever the
  // result.
  if (gst_app_src_push_buffer(d.src, buf) != GST_FLOW_OK) {
    detail_ = d.Error(0, false);
    if (detail_.isEmpty()) detail_ = QStringLiteral("the writing pipeline stopped");
    Abort();
    return false;
  }
  // Errors the elements raise after a push arrive on the bus, so it is polled without waiting
  // after every frame.
  const QString error = d.Error(0, false);
  if (!error.isEmpty()) {
    detail_ = error;
    Abort();
    return false;
  }
  ++frames_;
  return true;
}

bool TDSRecord::Finish() {
  Impl& d = *d_;
  if (!d.pipeline) return false;
  if (SendEndOfStream) gst_app_src_end_of_stream(d.src);
  // A pipeline that does not finish in time has not written a whole file.
  const QString error = d.Error(std::max(1, FinishTimeoutMs), true);
  if (!error.isEmpty()) {
    detail_ = error;
    Abort();
    return false;
  }
  // The pipeline is freed before the move so filesink has closed the temporary file.
  d.Free();
  if (QFile::exists(d.output) && !QFile::remove(d.output)) {
    error_ = 2;
    detail_ = d.output + QStringLiteral(": the existing file cannot be replaced");
    Abort();
    return false;
  }
  // d.temp is still set on failure, so Abort deletes the temporary file.
  if (!PublishWrittenFile(d.temp, d.output)) {
    error_ = 2;
    detail_ = d.output + QStringLiteral(": the file cannot be written");
    Abort();
    return false;
  }
  // Clearing d.temp keeps later Abort calls, from the next Begin or the destructor, away from that
  // path.
  d.temp.clear();
  error_ = 0;
  return true;
}

void TDSRecord::Abort() {
  Impl& d = *d_;
  d.Free();
  if (!d.temp.isEmpty()) QFile::remove(d.temp);
  d.temp.clear();
}

bool TDSRecord::WriteImages(const QStringList& files, const QString& output, double rate) {
  error_ = 1;
  if (files.isEmpty()) {
    detail_ = QStringLiteral("no pictures");
    return false;
  }
  // The first picture fixes the video size; every later one must match it.
  const QImage first(files.front());
  if (first.isNull()) {
    detail_ = files.front() + QStringLiteral(": not a picture");
    return false;
  }
  if (!Begin(output, first.size(), rate)) return false;
  for (int i = 0; i < files.size(); ++i) {
    // The user's pictures are only read.
    const QImage img = i == 0 ? first : QImage(files[i]);
    if (img.isNull() || img.size() != first.size()) {
      detail_ = files[i] + (img.isNull() ? QStringLiteral(": not a picture")
                                         : QStringLiteral(": another size than the first"));
      Abort();
      return false;
    }
    // On failure Push has already called Abort and set detail_.
    if (!Push(img)) return false;
    // Progress by pictures: with 3 files it reports 33, 66, 100.
    if (OnProgress) OnProgress(static_cast<int>((i + 1) * 100 / files.size()));
  }
  return Finish();
}

bool TDSRecord::WriteEdit(TFrameSource& source, const TFrameMap& map, const QString& output,
                          QRect crop, QSize size) {
  error_ = 1;
  // The crop is clipped to the frame: on a 640×480 source, (600,400,100,100) becomes
  // (600,400,40,80). A null crop means the whole frame, and an invalid size takes the crop's size.
  const QRect full(0, 0, source.FrameWidth, source.FrameHeight);
  if (crop.isNull()) crop = full;
  crop &= full;
  if (!size.isValid()) size = crop.size();
  const std::vector<TBlocSource> blocks = BuildBlocks(map, source.FrameCount, source.FrameRate);
  if (!source.Opened || blocks.empty() || crop.isEmpty()) {
    detail_ = QStringLiteral("no frame to write");
    return false;
  }
  if (!Begin(output, size, source.FrameRate)) return false;
  // The source's position is restored afterwards, on success and failure alike.
  const int start = source.Position;
  QImage black(size, QImage::Format_RGB32);
  black.fill(Qt::black);
  // Time-line slots before the last place: the slots no frame fills stay
  // empty (black), as the time line leaves them.
  std::int64_t slot = 0;
  std::int64_t total = 0;
  // total is the time-line end of the last block, the denominator of progress.
  for (const TBlocSource& b : blocks) total = b.EndFrame + b.TimeOffset;
  bool ok = true;
  // Slots are filled in order: black pictures up to each block's first place, then its frames
  // decoded one by one. With blocks [0,2) at offset 0 and [2,5) at offset 2, slots 0–1 take raw
  // 0–1, slots 2–3 are black and slots 4–6 take raw 2–4, so total is 7.
  for (const TBlocSource& b : blocks) {
    for (; ok && slot < b.StartFrame + b.TimeOffset; ++slot) ok = Push(black);
    for (std::int64_t raw = b.StartFrame; ok && raw < b.EndFrame; ++raw, ++slot) {
      source.SetPosition(static_cast<int>(raw));
      const QImage frame = source.CurrentFrame();
      if (frame.isNull()) {
        detail_ = QStringLiteral("frame %1 cannot be decoded").arg(raw);
        Abort();
        ok = false;
        break;
      }
      ok = Push(crop == full ? frame : frame.copy(crop));
      // Progress is reported after source frames only; black slots advance slot but report
      // nothing.
      if (ok && OnProgress && total > 0) OnProgress(static_cast<int>((slot + 1) * 100 / total));
    }
    if (!ok) break;
  }
  source.SetPosition(start);
  // Finish runs only when every push succeeded.
  return ok && Finish();
}

}  // namespace mlb
