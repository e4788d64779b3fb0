// The MPEG-4 writer: frames encoded by libavcodec's MPEG-4 encoder into an
// AVI file that carries the comment "Motilab video FFMpeg MPEG4 codec" (the
// opening rule then reads the program's own files through FFmpeg). The rate
// is stored exactly as a fraction; the file is written under a temporary
// name and renamed when complete.
#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

#include "common/UnitLanguage.h"

namespace mlb {

class TFFMpegRecord {
 public:
  TFFMpegRecord();
  ~TFFMpegRecord();
  int Width = 320, Height = 240;
  double Rate = 25;
  QString OutputFile;
  int BitRate = 8000000;  // bits per second
  bool Failed = true;

  // One compressor, MPEG-4; -1 writes uncompressed 24-bit pictures.
  static QStringList CodecNames() { return {QStringLiteral("FFMpeg internal MPEG4 codec")}; }
  void SelectCodec(int index) { codec_ = index < 0 ? -1 : 0; }
  int CodecIndex() const { return codec_; }
  QString CodecName() const { return codec_ == 0 ? CodecNames()[0] : QString(); }

  void BeginVideo();
  void AddFrame(const QImage& picture);
  void FinishVideo();
  void Abort();
  int FramesWritten() const;
  QString ErrorText() const { return Failed ? Tr("Neznámá chyba") : QString(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  int codec_ = 0;
};

}  // namespace mlb
