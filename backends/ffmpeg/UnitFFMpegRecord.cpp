/*
 * Writes pictures into an AVI file through libavcodec, either MPEG-4 in 4:2:0 or uncompressed
 * BGR24. BeginVideo builds everything in turn: a temporary file beside the target, the container,
 * the stream, the encoder and one reusable frame. AddFrame converts each picture with libswscale
 * and encodes it under a counting pts. FinishVideo drains the encoder, writes the trailer and
 * publishes the temporary file as OutputFile. Every failure goes through Abort, which frees the
 * state, deletes the temporary file and sets Failed; only a successful BeginVideo or FinishVideo
 * clears it.
 */
#include "backends/ffmpeg/UnitFFMpegRecord.h"

#include "backends/UnitWrittenFile.h"

#include <cmath>
#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "video/UnitFrameSource.h"

namespace mlb {

struct TFFMpegRecord::Impl {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* enc = nullptr;
  AVStream* st = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  SwsContext* sws = nullptr;
  QString temp;
  int64_t next = 0;
  bool headerWritten = false;

  // Works on a half-built state: each pointer is checked or passed to a free call that accepts
  // null. It leaves temp and next alone.
  void Free() {
    if (sws) sws_freeContext(sws);
    sws = nullptr;
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&enc);
    if (fmt) {
      if (fmt->pb) avio_closep(&fmt->pb);
      avformat_free_context(fmt);
    }
    fmt = nullptr;
    st = nullptr;
    headerWritten = false;
  }
  // Sends a frame (or the end with nullptr) and writes what comes out.
  bool Encode(AVFrame* f) {
    // EAGAIN means the encoder wants more input and EOF means it is drained, so both end the loop
    // without error. Timestamps move from the encoder's 1/rate base to the stream's, which the
    // muxer may have changed when writing the header.
    if (avcodec_send_frame(enc, f) < 0) return false;
    for (;;) {
      const int r = avcodec_receive_packet(enc, pkt);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
      pkt->stream_index = st->index;
      if (av_interleaved_write_frame(fmt, pkt) < 0) return false;
    }
  }
};

namespace {

// The rate as a fraction: NTSC rates exact, others to a thousandth.
AVRational RateFraction(double fps) {
  // A rate within a millionth (relative) of 30000/1001 gives exactly {30000, 1001}; 25 matches no
  // base, and av_d2q gives 25/1.
  for (int base : {24000, 30000, 60000, 120000, 48000})
    if (std::abs(fps - base / 1001.0) < 1e-6 * fps) return {base, 1001};
  return av_d2q(fps, 100000);
}

}  // namespace

TFFMpegRecord::TFFMpegRecord() : d_(std::make_unique<Impl>()) {}

TFFMpegRecord::~TFFMpegRecord() {
  // Removes an unfinished temporary file. After a published FinishVideo, temp is empty, so the
  // output stays.
  Abort();
}

int TFFMpegRecord::FramesWritten() const {
  return static_cast<int>(d_->next);
}

void TFFMpegRecord::Abort() {
  d_->Free();
  if (!d_->temp.isEmpty()) QFile::remove(d_->temp);
  d_->temp.clear();
  Failed = true;
}

void TFFMpegRecord::BeginVideo() {
  Abort();
  Impl& d = *d_;
  d.next = 0;
  if (Width < 16 || Height < 16 || !(Rate > 0) || OutputFile.isEmpty()) return;
  // MPEG-4 in 4:2:0 (odd sizes too: the encoder takes them, and the size
  // asked is the size written); without compression, 24-bit pictures.
  const bool mpeg4 = codec_ >= 0;
  const AVPixelFormat pixels = mpeg4 ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGR24;
  // autoRemove is off because FFmpeg reopens the file by name after t is closed.
  QTemporaryFile t(QFileInfo(OutputFile).absolutePath() + QStringLiteral("/.motilab-XXXXXX.avi"));
  t.setAutoRemove(false);
  if (!t.open()) return;
  d.temp = t.fileName();
  t.close();
  const QByteArray path = QFile::encodeName(d.temp);
  if (avformat_alloc_output_context2(&d.fmt, nullptr, "avi", path.constData()) < 0 || !d.fmt)
    return Abort();
  const AVCodec* codec = avcodec_find_encoder(mpeg4 ? AV_CODEC_ID_MPEG4 : AV_CODEC_ID_RAWVIDEO);
  if (!codec) return Abort();
  d.st = avformat_new_stream(d.fmt, nullptr);
  d.enc = avcodec_alloc_context3(codec);
  if (!d.st || !d.enc) return Abort();
  const AVRational fr = RateFraction(Rate);
  d.enc->width = Width;
  d.enc->height = Height;
  d.enc->time_base = av_inv_q(fr);
  d.enc->framerate = fr;
  d.enc->pix_fmt = pixels;
  d.enc->bit_rate = BitRate;
  d.enc->gop_size = 12;
  // Containers that want codec headers globally need this before avcodec_open2.
  if (d.fmt->oformat->flags & AVFMT_GLOBALHEADER) d.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(d.enc, codec, nullptr) < 0) return Abort();
  if (avcodec_parameters_from_context(d.st->codecpar, d.enc) < 0) return Abort();
  d.st->time_base = d.enc->time_base;
  d.st->avg_frame_rate = fr;
  d.st->r_frame_rate = fr;
  av_dict_set(&d.fmt->metadata, "comment", kFFMpegComment, 0);
  if (avio_open(&d.fmt->pb, path.constData(), AVIO_FLAG_WRITE) < 0) return Abort();
  if (avformat_write_header(d.fmt, nullptr) < 0) return Abort();
  d.headerWritten = true;
  d.frame = av_frame_alloc();
  d.pkt = av_packet_alloc();
  if (!d.frame || !d.pkt) return Abort();
  d.frame->format = pixels;
  d.frame->width = Width;
  d.frame->height = Height;
  if (av_frame_get_buffer(d.frame, 0) < 0) return Abort();
  Failed = false;
}

void TFFMpegRecord::AddFrame(const QImage& picture) {
  Impl& d = *d_;
  if (Failed || !d.enc) return;
  // Forces exactly Width×Height. RGB32 lies in memory as B,G,R,A on little-endian machines,
  // matching AV_PIX_FMT_BGRA below.
  const QImage rgb =
      (picture.size() == QSize(Width, Height) ? picture : picture.scaled(Width, Height))
          .convertToFormat(QImage::Format_RGB32);
  d.sws = sws_getCachedContext(d.sws, Width, Height, AV_PIX_FMT_BGRA, Width, Height, d.enc->pix_fmt,
                               SWS_BICUBIC, nullptr, nullptr, nullptr);
  // The encoder may still reference the previous frame's buffer, so writing into it needs its own
  // copy.
  if (!d.sws || av_frame_make_writable(d.frame) < 0) return Abort();
  const uint8_t* src[1] = {rgb.constBits()};
  const int stride[1] = {static_cast<int>(rgb.bytesPerLine())};
  sws_scale(d.sws, src, stride, 0, Height, d.frame->data, d.frame->linesize);
  // In the 1/rate time base, frame n is shown at n/rate seconds.
  d.frame->pts = d.next++;
  if (!d.Encode(d.frame)) Abort();
}

void TFFMpegRecord::FinishVideo() {
  Impl& d = *d_;
  if (Failed || !d.enc) return Abort();
  if (!d.Encode(nullptr) || av_write_trailer(d.fmt) < 0) return Abort();
  // Keeps the count across Free, so FramesWritten still reports it after finishing.
  const int64_t written = d.next;
  d.Free();
  d.next = written;
  // temp is cleared only after publishing, so a failure here still lets Abort delete it.
  if (!PublishWrittenFile(d.temp, OutputFile)) return Abort();
  d.temp.clear();
  Failed = false;
}

}  // namespace mlb
