#include "backends/ffmpeg/UnitFFMpegPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QTransform>

#include "video/UnitFrameTiming.h"
#include "video/UnitHdr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace mlb {

namespace {

// The codec's long name as FFmpeg describes it ("H.264 / AVC / ...").
QString CodecText(AVCodecID id) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(id);
  return d ? QString::fromUtf8(d->long_name ? d->long_name : d->name) : QString();
}

struct KeyFrame {
  int64_t pts;
  int64_t dts;
};

// One pass over the packets of a video stream (no decoding): the frame
// table of the source, or what the demuxer look reports.
struct PacketScan {
  std::vector<int64_t> pts;           // presentation (else decoding) times, file order
  std::vector<KeyFrame> keys;         // key frames with a time
  std::vector<KeyFrame> countedKeys;  // key frames by their place in decoding order
  std::vector<uint8_t> palette;       // of 8-bit video, from the first packet
  bool complete = true;               // every frame has its presentation time
  bool cut = false;                   // an edit list leaves frames out
};

// Packets without a presentation time give their decoding time instead,
// which is the same unless frames are reordered (B-frames): then the table
// is incomplete and the decoder must tell.
void ScanPackets(AVFormatContext* fmt, int stream, bool reorders, AVPacket* pkt, PacketScan& s) {
  int64_t index = 0;  // decoding order
  while (av_read_frame(fmt, pkt) >= 0) {
    if (pkt->stream_index == stream && s.palette.empty()) {
      std::size_t size = 0;
      if (const uint8_t* pal = av_packet_get_side_data(pkt, AV_PKT_DATA_PALETTE, &size))
        s.palette.assign(pal, pal + size);
    }
    if (pkt->stream_index == stream && (pkt->flags & AV_PKT_FLAG_DISCARD)) s.cut = true;
    if (pkt->stream_index == stream && !(pkt->flags & AV_PKT_FLAG_DISCARD)) {
      const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
      if (ts == AV_NOPTS_VALUE || (pkt->pts == AV_NOPTS_VALUE && reorders)) s.complete = false;
      if (ts != AV_NOPTS_VALUE) {
        s.pts.push_back(ts);
        if (pkt->flags & AV_PKT_FLAG_KEY) s.keys.push_back({ts, pkt->dts});
      }
      if (pkt->flags & AV_PKT_FLAG_KEY)
        s.countedKeys.push_back({index, pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts});
      ++index;
    }
    av_packet_unref(pkt);
  }
}

// The rate the source announces: the stream's average, else its base rate.
double StreamRate(const AVStream* st) {
  AVRational rate = st->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = st->r_frame_rate;
  return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
}

// The rate a slow-motion recording was captured at: phones write it in the
// metadata keys as a number, tools as text; the demuxer gives both as text.
double CaptureRateOf(const AVFormatContext* fmt, const AVStream* st) {
  for (const AVDictionary* dict : {static_cast<const AVDictionary*>(fmt->metadata),
                                   static_cast<const AVDictionary*>(st->metadata)})
    if (const AVDictionaryEntry* e = av_dict_get(dict, "com.android.capture.fps", nullptr, 0))
      if (const double r = std::atof(e->value); r > 0) return r;
  return 0;
}

}  // namespace

bool LookWithDemuxer(const QString& path, TDemuxLook& look) {
  look = TDemuxLook();
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0) return false;
  bool ok = avformat_find_stream_info(fmt, nullptr) >= 0;
  const int stream = ok ? av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
  AVPacket* pkt = av_packet_alloc();
  ok = ok && stream >= 0 && pkt;
  if (ok) {
    const AVStream* st = fmt->streams[stream];
    look.width = st->codecpar->width;
    look.height = st->codecpar->height;
    look.codec = CodecText(st->codecpar->codec_id);
    look.fps = StreamRate(st);
    look.captureRate = CaptureRateOf(fmt, st);
    PacketScan scan;
    ScanPackets(fmt, stream, st->codecpar->video_delay > 0, pkt, scan);
    look.timed = scan.complete;
    look.cut = scan.cut;
    std::sort(scan.pts.begin(), scan.pts.end());
    scan.pts.erase(std::unique(scan.pts.begin(), scan.pts.end()), scan.pts.end());
    look.times.reserve(scan.pts.size());
    for (const int64_t t : scan.pts) look.times.push_back(t * av_q2d(st->time_base));
    ok = !look.times.empty();
  }
  av_packet_free(&pkt);
  avformat_close_input(&fmt);
  return ok;
}

struct TFFMpegPlay::Impl {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  SwsContext* sws = nullptr;
  // HDR video: pictures to 16-bit R'G'B' first, then to the screen's range.
  SwsContext* swsHdr = nullptr;
  std::unique_ptr<THdrToSdr> hdr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  int stream = -1;
  int rotation = 0;                       // degrees clockwise to display upright
  int streamWidth = 0, streamHeight = 0;  // stored size: no frame may be larger
  std::vector<int64_t> pts;               // presentation order: frame n has pts[n]
  std::vector<double> times;              // s from the first frame; empty when counting
  std::vector<KeyFrame> keys;             // sorted by pts
  int64_t lastPts = AV_NOPTS_VALUE;       // last frame the decoder delivered
  bool eof = false;
  // The palette of 8-bit video comes once, with the first packet; it is
  // handed to the decoder again after every seek.
  std::vector<uint8_t> palette;
  bool needPalette = false;
  // Streams whose packets carry no presentation times while frames are
  // reordered: frames are numbered as they come out of the decoder. A first
  // decoding pass learns the place of every key frame in presentation order;
  // after a seek, the count starts at the first key frame that comes out
  // (frames before it belong to the previous group and are left out).
  bool counting = false;
  bool awaitingKey = false;
  // After a seek the demuxer may stand a group or more before the key frame
  // asked for (a container's index counts in decoding times shifted by its
  // edit list): the packets before that key frame are passed over unread by
  // the decoder, and frames shown before it (an open group's leading
  // pictures, which lack their references) are not kept.
  int64_t skipToKey = AV_NOPTS_VALUE;
  int64_t skipKeyDts = AV_NOPTS_VALUE;
  int64_t storeFrom = INT64_MIN;
  // Containers may flag frames as key frames that the decoder cannot start
  // from (every sample a "sync sample"): the first frame after an exact seek
  // must be a key frame, else that entry leaves the table and the seek is
  // made again from the one before; frames decoded on the way teach the same.
  bool checkKey = false;
  bool badKey = false;
  void DropKey(int64_t keyPts) {
    auto it = std::lower_bound(keys.begin(), keys.end(), keyPts,
                               [](const KeyFrame& k, int64_t t) { return k.pts < t; });
    if (it != keys.end() && it->pts == keyPts) keys.erase(it);
  }
  int64_t nextCount = 0;
  int64_t seekKey = 0;
  long long decoded = 0;
  // Cache of converted frames, least recently used at the front.
  std::list<int64_t> lru;
  std::unordered_map<int64_t, std::pair<QImage, std::list<int64_t>::iterator>> cache;
  std::size_t bytes = 0;
  // Pictures pushed out of the cache that nobody else holds: their buffers
  // take the next frames, which spares the page faults of fresh memory.
  std::vector<QImage> spare;

  ~Impl() { Free(); }

  void Free() {
    sws_freeContext(sws);
    sws = nullptr;
    sws_freeContext(swsHdr);
    swsHdr = nullptr;
    hdr.reset();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    pts.clear();
    times.clear();
    keys.clear();
    palette.clear();
    needPalette = false;
    cache.clear();
    lru.clear();
    spare.clear();
    bytes = 0;
    lastPts = AV_NOPTS_VALUE;
    eof = false;
  }

  int IndexOf(int64_t ts) const {
    const auto it = std::lower_bound(pts.begin(), pts.end(), ts);
    return it != pts.end() && *it == ts ? static_cast<int>(it - pts.begin()) : -1;
  }

  void Store(int64_t ts, QImage img, std::size_t limit) {
    if (cache.count(ts)) return;
    bytes += static_cast<std::size_t>(img.sizeInBytes());
    lru.push_back(ts);
    cache.emplace(ts, std::make_pair(std::move(img), std::prev(lru.end())));
    while (bytes > limit && lru.size() > 1) {
      const auto old = cache.find(lru.front());
      bytes -= static_cast<std::size_t>(old->second.first.sizeInBytes());
      if (old->second.first.isDetached() && spare.size() < 4)
        spare.push_back(std::move(old->second.first));
      cache.erase(old);
      lru.pop_front();
    }
  }

  const QImage* Cached(int64_t ts) {
    const auto it = cache.find(ts);
    if (it == cache.end()) return nullptr;
    lru.splice(lru.end(), lru, it->second.second);  // most recently used
    return &it->second.first;
  }

  QImage Convert(const AVFrame* f) {
    const int w = f->width, h = f->height;
    // A damaged frame may claim any size: nothing larger than the stream.
    if (w <= 0 || h <= 0 || w > streamWidth || h > streamHeight) return QImage();
    sws = sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(f->format), w, h,
                               AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws) return QImage();
    // Colour matrix and range of the stream; unmarked HD video is BT.709.
    int cs = f->colorspace;
    if (cs == AVCOL_SPC_UNSPECIFIED || cs == AVCOL_SPC_RESERVED)
      cs = h >= 720 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    const AVPixelFormat pf = static_cast<AVPixelFormat>(f->format);
    const bool fullRange = f->color_range == AVCOL_RANGE_JPEG || pf == AV_PIX_FMT_YUVJ420P ||
                           pf == AV_PIX_FMT_YUVJ422P || pf == AV_PIX_FMT_YUVJ444P;
    sws_setColorspaceDetails(sws, sws_getCoefficients(cs), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    // libswscale may write a little past the end of a line with its vector
    // code: each picture gets its own aligned buffer with room to spare,
    // owned by the image (no copy).
    const int stride = FFALIGN(w * 4, 64);
    QImage img;
    while (!spare.empty() && img.isNull()) {
      if (spare.back().width() == w && spare.back().height() == h &&
          spare.back().bytesPerLine() == stride)
        img = std::move(spare.back());
      spare.pop_back();
    }
    if (img.isNull()) {
      const std::size_t size = static_cast<std::size_t>(stride) * (h + 1) + 256;
      uint8_t* buf = static_cast<uint8_t*>(av_malloc(size));
      if (!buf) return QImage();
      img = QImage(
          buf, w, h, stride, QImage::Format_RGB32, [](void* p) { av_free(p); }, buf);
    }
    const THdrTransfer transfer = f->color_trc == AVCOL_TRC_SMPTE2084      ? htPq
                                  : f->color_trc == AVCOL_TRC_ARIB_STD_B67 ? htHlg
                                                                           : htNone;
    if (transfer != htNone) {
      if (!ConvertHdr(f, transfer, fullRange, img)) return QImage();
    } else {
      uint8_t* dst[4] = {img.bits(), nullptr, nullptr, nullptr};
      int strides[4] = {stride, 0, 0, 0};
      sws_scale(sws, f->data, f->linesize, 0, h, dst, strides);
    }
    if (rotation != 0) img = img.transformed(QTransform().rotate(rotation));
    return img;
  }

  // An HLG or PQ picture into `img` (the frame's size): R'G'B' of 16 bits
  // by the stream's matrix, then each line to the screen's colours.
  bool ConvertHdr(const AVFrame* f, THdrTransfer transfer, bool fullRange, QImage& img) {
    const int w = f->width, h = f->height;
    swsHdr = sws_getCachedContext(swsHdr, w, h, static_cast<AVPixelFormat>(f->format), w, h,
                                  AV_PIX_FMT_RGB48, SWS_POINT, nullptr, nullptr, nullptr);
    if (!swsHdr) return false;
    int cs = f->colorspace;
    if (cs == AVCOL_SPC_UNSPECIFIED || cs == AVCOL_SPC_RESERVED) cs = AVCOL_SPC_BT2020_NCL;
    sws_setColorspaceDetails(swsHdr, sws_getCoefficients(cs), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    if (!hdr || hdr->Transfer() != transfer) hdr = std::make_unique<THdrToSdr>(transfer);
    // The 16-bit picture lives only while it is converted.
    std::vector<std::uint16_t> rgb(static_cast<std::size_t>(w) * 3 * (h + 1) + 64);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(rgb.data()), nullptr, nullptr, nullptr};
    int strides[4] = {w * 6, 0, 0, 0};
    if (sws_scale(swsHdr, f->data, f->linesize, 0, h, dst, strides) <= 0) return false;
    for (int y = 0; y < h; ++y)
      hdr->Line(rgb.data() + static_cast<std::size_t>(y) * w * 3,
                reinterpret_cast<std::uint32_t*>(img.scanLine(y)), w);
    return true;
  }

  // Delivers the next decoded frame into `frame`; false at the end.
  bool NextFrame() {
    for (;;) {
      const int r = avcodec_receive_frame(dec, frame);
      if (r == 0) {
        ++decoded;
        return true;
      }
      if (r == AVERROR_EOF || (r != AVERROR(EAGAIN))) return false;
      if (eof) return false;
      for (;;) {
        const int rr = av_read_frame(fmt, pkt);
        if (rr < 0) {
          eof = true;
          avcodec_send_packet(dec, nullptr);  // drain
          break;
        }
        if (pkt->stream_index != stream) {
          av_packet_unref(pkt);
          continue;
        }
        if (skipToKey != AV_NOPTS_VALUE) {
          const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
          const bool key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
          // The key frame itself, or past it (a seek that landed after it,
          // a later key frame): decoding starts here.
          const bool there = key && ts != AV_NOPTS_VALUE && ts >= skipToKey;
          const bool past =
              skipKeyDts != AV_NOPTS_VALUE && pkt->dts != AV_NOPTS_VALUE && pkt->dts > skipKeyDts;
          if (!there && !past) {
            av_packet_unref(pkt);
            continue;
          }
          skipToKey = AV_NOPTS_VALUE;
        }
        if (needPalette && !palette.empty()) {
          if (uint8_t* side = av_packet_new_side_data(pkt, AV_PKT_DATA_PALETTE, palette.size()))
            std::copy(palette.begin(), palette.end(), side);
          needPalette = false;
        }
        avcodec_send_packet(dec, pkt);  // a damaged packet is skipped
        av_packet_unref(pkt);
        break;
      }
    }
  }

  static int64_t BestEffort(const AVFrame* f) {
    return f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
  }
  int64_t FrameTs(const AVFrame* f) {
    if (!counting) return BestEffort(f);
    if (awaitingKey) {
      if (!f->key_frame) return -1;
      awaitingKey = false;
      nextCount = seekKey;
    }
    return nextCount++;
  }

  // Decodes forward until the frame with timestamp `target` (or a later one)
  // was delivered; the frames of the table met on the way that the cache can
  // still hold then are cached.
  void DecodeUntil(int64_t target, std::size_t limit) {
    // Only the frames the cache can still hold when the target arrives are
    // converted: those before them would be pushed out unseen (a seek from a
    // key frame far back, frames skipped by the playback).
    const int targetAt = IndexOf(target);
    const std::size_t frameBytes =
        std::max<std::size_t>(1, static_cast<std::size_t>(streamWidth) * streamHeight * 4);
    const int kept = static_cast<int>(std::clamp<std::size_t>(limit / frameBytes, 1, 1 << 20));
    while (NextFrame()) {
      const int64_t ts = FrameTs(frame);
      // (an intra picture without the key flag, as a recovery point without
      // its marker, is a place to start from as well)
      if (!counting && !frame->key_frame && frame->pict_type != AV_PICTURE_TYPE_I) {
        if (checkKey) {
          // Not a frame to start from: the seek is made again.
          checkKey = false;
          badKey = true;
          DropKey(storeFrom);
          av_frame_unref(frame);
          return;
        }
        DropKey(ts);
      }
      checkKey = false;
      lastPts = ts;
      const int at = IndexOf(ts);
      if (ts >= storeFrom && at >= 0 && (targetAt < 0 || at > targetAt - kept))
        Store(ts, Convert(frame), limit);
      av_frame_unref(frame);
      if (ts >= target) return;
    }
  }

  // The last key frame at or before `target` in presentation order (the
  // first one when none is).
  const KeyFrame* KeyAtOrBefore(int64_t target) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), target,
                               [](int64_t t, const KeyFrame& k) { return t < k.pts; });
    return it == keys.begin() ? (keys.empty() ? nullptr : &keys.front()) : &*std::prev(it);
  }

  // From the key frame at or before `target` up to it; a table entry that
  // proves not to be a key frame is passed over for the one before.
  void SeekAndDecode(int64_t target, std::size_t limit) {
    SeekBefore(target);
    DecodeUntil(target, limit);
    for (int tries = 0; badKey && tries < 16; ++tries) {
      SeekBefore(target);
      DecodeUntil(target, limit);
    }
  }

  void SeekBefore(int64_t target) {
    const KeyFrame* key = KeyAtOrBefore(target);
    // Decoding starts exactly at a key frame of the table at or before the
    // target. Where there is none (the first frames of a file cut by an edit
    // list may need a key frame the list leaves out), the seek goes to the
    // demuxer's own key frame before the target's time, never a later one.
    const bool exact = !counting && key != nullptr && key->pts <= target;
    int64_t ts = target;
    if (counting || exact) {
      ts = key ? key->dts : AV_NOPTS_VALUE;
      if (ts == AV_NOPTS_VALUE) ts = key ? key->pts : pts.front();
    }
    av_seek_frame(fmt, stream, ts, AVSEEK_FLAG_BACKWARD);
    seekKey = key ? key->pts : 0;
    nextCount = seekKey;
    awaitingKey = counting && key != nullptr;
    checkKey = exact;
    badKey = false;
    skipToKey = exact ? key->pts : AV_NOPTS_VALUE;
    skipKeyDts = exact ? key->dts : AV_NOPTS_VALUE;
    storeFrom = exact ? key->pts : INT64_MIN;
    avcodec_flush_buffers(dec);
    eof = false;
    lastPts = AV_NOPTS_VALUE;
    needPalette = true;
  }
};

TFFMpegPlay::TFFMpegPlay(std::size_t cacheBytes)
    : d_(std::make_unique<Impl>()), cacheLimit_(cacheBytes) {
  av_log_set_level(AV_LOG_QUIET);
}

TFFMpegPlay::~TFFMpegPlay() = default;

std::size_t TFFMpegPlay::CacheBytes() const {
  return d_->bytes;
}
long long TFFMpegPlay::DecodedFrames() const {
  return d_->decoded;
}

QString TFFMpegPlay::GetComment(const QString& fileName) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, fileName.toUtf8().constData(), nullptr, nullptr) < 0)
    return QString();
  QString comment;
  if (const AVDictionaryEntry* e = av_dict_get(fmt->metadata, "comment", nullptr, 0))
    comment = QString::fromUtf8(e->value);
  avformat_close_input(&fmt);
  return comment;
}

void TFFMpegPlay::Release() {
  d_->Free();
}

bool TFFMpegPlay::Open(const QString& name) {
  Impl& d = *d_;
  d.Free();
  if (avformat_open_input(&d.fmt, name.toUtf8().constData(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(d.fmt, nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  d.stream = av_find_best_stream(d.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream < 0 || !codec) return false;
  AVStream* st = d.fmt->streams[d.stream];
  d.dec = avcodec_alloc_context3(codec);
  if (!d.dec || avcodec_parameters_to_context(d.dec, st->codecpar) < 0) return false;
  d.dec->thread_count = 0;  // as many as useful
  // The decoder refuses pictures beyond the program's limit before it
  // allocates them (a damaged header may claim 65500 x 65500).
  d.dec->max_pixels = kMaxFrameBytes / 4;
  d.streamWidth = st->codecpar->width;
  d.streamHeight = st->codecpar->height;
  if (!FrameSizeAllowed(d.streamWidth, d.streamHeight)) return false;
  if (avcodec_open2(d.dec, codec, nullptr) < 0) return false;
  CodecName = CodecText(codec->id);
  d.frame = av_frame_alloc();
  d.pkt = av_packet_alloc();
  if (!d.frame || !d.pkt) return false;

  // The frame table: one pass over the packets (no decoding).
  const bool reorders = st->codecpar->video_delay > 0 || d.dec->has_b_frames > 0;
  PacketScan scan;
  ScanPackets(d.fmt, d.stream, reorders, d.pkt, scan);
  d.pts = std::move(scan.pts);
  d.keys = std::move(scan.keys);
  d.palette = std::move(scan.palette);
  const std::vector<KeyFrame>& countedKeys = scan.countedKeys;
  if (!scan.complete) {
    // One decoding pass: the frames in presentation order and where the key
    // frames fall among them.
    d.counting = true;
    const int64_t first = countedKeys.empty() || countedKeys.front().dts == AV_NOPTS_VALUE
                              ? 0
                              : countedKeys.front().dts;
    if (av_seek_frame(d.fmt, d.stream, first, AVSEEK_FLAG_BACKWARD) < 0)
      av_seek_frame(d.fmt, -1, 0, AVSEEK_FLAG_BYTE);
    avcodec_flush_buffers(d.dec);
    d.eof = false;
    d.needPalette = true;
    int64_t shown = 0;
    std::vector<int64_t> keyPlaces;
    // Only the order of the frames counts here, not their pixels: the
    // decoder skips the inverse transforms and the loop filter.
    d.dec->skip_idct = AVDISCARD_ALL;
    d.dec->skip_loop_filter = AVDISCARD_ALL;
    while (d.NextFrame()) {
      if (d.frame->key_frame) keyPlaces.push_back(shown);
      ++shown;
      av_frame_unref(d.frame);
    }
    d.dec->skip_idct = AVDISCARD_DEFAULT;
    d.dec->skip_loop_filter = AVDISCARD_DEFAULT;
    d.pts.resize(static_cast<std::size_t>(shown));
    for (int64_t i = 0; i < shown; ++i) d.pts[static_cast<std::size_t>(i)] = i;
    d.keys.clear();
    if (keyPlaces.size() == countedKeys.size())
      for (std::size_t k = 0; k < keyPlaces.size(); ++k)
        d.keys.push_back({keyPlaces[k], countedKeys[k].dts});
    // Without a usable key table every frame is decoded from the start.
    if (d.keys.empty() || d.keys.front().pts != 0)
      d.keys.insert(d.keys.begin(),
                    KeyFrame{0, countedKeys.empty() ? AV_NOPTS_VALUE : countedKeys.front().dts});
  }
  std::sort(d.pts.begin(), d.pts.end());
  d.pts.erase(std::unique(d.pts.begin(), d.pts.end()), d.pts.end());
  std::sort(d.keys.begin(), d.keys.end(),
            [](const KeyFrame& a, const KeyFrame& b) { return a.pts < b.pts; });
  if (d.pts.empty()) return false;

  // Upright display of phone videos.
  if (const uint8_t* m = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
    const double theta = -av_display_rotation_get(reinterpret_cast<const int32_t*>(m));
    int r = static_cast<int>(std::lround(theta / 90.0)) * 90 % 360;
    if (r < 0) r += 360;
    d.rotation = r;
  }

  double fps = StreamRate(st);
  FrameCount = static_cast<int>(d.pts.size());
  Duration = d.fmt->duration > 0 ? d.fmt->duration / static_cast<double>(AV_TIME_BASE) : 0;
  // Each frame's own time; the rate is the grid they lie on (frames ÷
  // duration is low when a frame is missing).
  d.times.clear();
  if (!d.counting) {
    const double base = av_q2d(st->time_base);
    for (const int64_t t : d.pts) d.times.push_back((t - d.pts.front()) * base);
    const TTimeGrid grid = TimeGrid(d.times);
    // The announced rate stands when the grid agrees with it (exactly, not
    // to the last bit of a least-squares fit).
    if (grid.period > 0 && d.times.size() >= 3 && !(std::abs(1 / grid.period - fps) < 1e-6 * fps))
      fps = 1 / grid.period;
  }
  if (!(std::abs(fps) >= 1e-100) && Duration > 0) fps = FrameCount / Duration;
  CaptureRate = CaptureRateOf(d.fmt, st);
  if (!(std::abs(fps) >= 1e-100)) return false;
  SetRate(fps);
  if (Duration <= 0) Duration = FrameCount * FrameDuration;
  const bool sideways = d.rotation == 90 || d.rotation == 270;
  FrameWidth = sideways ? d.dec->height : d.dec->width;
  FrameHeight = sideways ? d.dec->width : d.dec->height;
  if (FrameWidth <= 0 || FrameHeight <= 0) return false;
  Position = 0;
  CurrentTime = 0;
  // The first frame must decode, or the file is of no use.
  d.SeekAndDecode(d.pts.front(), cacheLimit_);
  const QImage* first = d.Cached(d.pts.front());
  return first && !first->isNull();
}

std::vector<double> TFFMpegPlay::FrameTimes() const {
  return d_->times;
}

QImage TFFMpegPlay::Decode() {
  Impl& d = *d_;
  if (!d.fmt || FrameCount <= 0) return QImage();
  const int n = std::clamp(Position, 0, FrameCount - 1);
  const int64_t target = d.pts[static_cast<std::size_t>(n)];
  if (const QImage* img = d.Cached(target)) return *img;
  // Forward from where the decoder stands when the frame is a little ahead
  // and no key frame lies between (decoding from there would be shorter);
  // otherwise from the key frame at or before it.
  const int at = d.lastPts == AV_NOPTS_VALUE ? -1 : d.IndexOf(d.lastPts);
  const KeyFrame* key = d.KeyAtOrBefore(target);
  const int keyAt = key ? d.IndexOf(key->pts) : -1;
  const bool ahead = at >= 0 && n > at && n - at <= 100 && keyAt <= at + 2;
  if (ahead)
    d.DecodeUntil(target, cacheLimit_);
  else
    d.SeekAndDecode(target, cacheLimit_);
  if (const QImage* img = d.Cached(target)) return *img;
  // A frame the decoder could not deliver: show the nearest earlier one.
  for (int k = n - 1; k >= 0 && k >= n - 50; --k)
    if (const QImage* img = d.Cached(d.pts[static_cast<std::size_t>(k)])) return *img;
  return QImage();
}

}  // namespace mlb
