// The MPEG-4 writer: frames encoded by libavcodec's MPEG-4 encoder into an
// AVI file that carries the comment "Motilab video FFMpeg MPEG4 codec" (the
// opening rule then reads the program's own files through FFmpeg). The rate
// is stored exactly as a fraction; the file is written under a temporary
// name and renamed when complete.
#pragma once

#include <memory>

#include <QImage>
#include <QString>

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

  void BeginVideo();
  void AddFrame(const QImage& picture);
  void FinishVideo();
  void Abort();
  int FramesWritten() const;
  QString ErrorText() const {
    return Failed ? QStringLiteral("Při zápisu videa došlo k chybě.") : QString();
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace mlb
