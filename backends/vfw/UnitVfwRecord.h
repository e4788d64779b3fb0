// The program's own AVI writer: uncompressed 24-bit pictures or Motion-JPEG
// (through libjpeg), the exact frame rate stored as the header's rate/scale
// pair (29.97 frames/s is 30000/1001, not a rounded period), every frame a
// key frame with its index. Past the RIFF size limit (1 GiB) the file goes on
// in OpenDML extension parts, each with its own index, so long recordings
// have no size limit. The file is written under a temporary name in
// the target folder and renamed only when complete; a failed write leaves no
// partial file.
#pragma once

#include <cstdint>
#include <cstdio>

#include <QImage>
#include <QString>
#include <QStringList>

namespace mlb {

// Frames per second as rate / scale: NTSC-like rates exact (30000/1001),
// others the nearest fraction with a scale up to 1000. Unchanged when fps is
// not a positive number.
void RateFraction(double fps, std::uint32_t& rate, std::uint32_t& scale);

class TVfwRecord {
 public:
  ~TVfwRecord();
  int Width = 320, Height = 240;
  // Frames per second as a fraction (rate / scale).
  std::uint32_t Rate = 10, Scale = 1;
  int Quality = 90;  // JPEG quality, 1..100
  QString OutputFile;

  // "bez komprese" is shown first by the dialog; these are the compressors.
  static QStringList CodecNames() { return {QStringLiteral("Motion JPEG (MJPG)")}; }
  void SelectCodec(int index) { codec_ = index; }
  int CodecIndex() const { return codec_; }
  QString CodecName() const { return codec_ == 0 ? CodecNames()[0] : QString(); }

  // 0 on success, else an error code (ErrorText tells it).
  int BeginVideo();
  int AddFrame(const QImage& picture);
  int FinishVideo();
  void Abort();
  int ErrorCode() const { return error_; }
  QString ErrorText() const;
  int FramesWritten() const { return frames_; }
  // Size of one RIFF part before the next begins (smaller in tests).
  std::uint64_t RiffLimit = std::uint64_t{1} << 30;
  // Sets the rate from frames per second, keeping NTSC-like rates exact.
  void SetFramesPerSecond(double fps);

 private:
  int Fail(int code);
  bool Put(const void* data, std::size_t size);
  bool Put32(std::uint32_t v);
  bool PutTag(const char* tag);

  bool Put64(std::uint64_t v);
  std::int64_t Tell() const;
  bool Seek(std::int64_t at);
  // Ends the current RIFF part (its standard index, sizes patched).
  bool CloseRiff();
  bool OpenRiff();

  struct TEntry {
    std::uint64_t offset;  // of the chunk's data, in the file
    std::uint32_t size;
  };
  struct TPart {
    std::int64_t riff = 0, movi = 0;  // positions of "RIFF" and of the movi "LIST"
    std::vector<TEntry> frames;
    std::int64_t ix = 0;  // position of its "ix00" chunk
    std::uint32_t ixSize = 0;
  };
  int codec_ = -1;
  int error_ = 0;
  std::FILE* file_ = nullptr;
  QString temp_;
  std::vector<TPart> parts_;
  std::vector<TEntry> first_;  // the first part's frames, for the classic index
  std::uint32_t maxFrame_ = 0;
  int frames_ = 0;
  bool started_ = false;
};

}  // namespace mlb
