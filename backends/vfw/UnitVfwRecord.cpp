#include "backends/vfw/UnitVfwRecord.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <jpeglib.h>

namespace mlb {

namespace {

constexpr std::uint32_t kLimit = 0xF0000000u;  // an AVI 1.0 file stays far below 4 GiB

std::vector<unsigned char> Jpeg(const QImage& rgb, int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(rgb.width());
  c.image_height = static_cast<JDIMENSION>(rgb.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<unsigned char> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

}  // namespace

TVfwRecord::~TVfwRecord() {
  Abort();
}

void TVfwRecord::SetFramesPerSecond(double fps) {
  if (!(fps > 0) || !std::isfinite(fps)) return;
  // NTSC rates (30000/1001, 24000/1001, ...) are kept exact.
  for (std::uint32_t base : {24000u, 30000u, 60000u, 120000u, 48000u})
    if (std::abs(fps - base / 1001.0) < 1e-6 * fps) {
      Rate = base;
      Scale = 1001;
      return;
    }
  // Otherwise the nearest fraction with a scale up to 1000.
  std::uint32_t bestScale = 1;
  double bestError = 1e300;
  for (std::uint32_t s = 1; s <= 1000; ++s) {
    const double r = std::round(fps * s);
    const double e = std::abs(r / s - fps);
    if (e < bestError - 1e-12) {
      bestError = e;
      bestScale = s;
      if (e == 0) break;
    }
  }
  Scale = bestScale;
  Rate = static_cast<std::uint32_t>(std::lround(fps * bestScale));
}

QString TVfwRecord::ErrorText() const {
  switch (error_) {
    case 0:
      return {};
    case 1:
      return QStringLiteral("Zápis videa byl přerušen.");
    case 2:
      return QStringLiteral("Zápis videa nebyl zahájen.");
    case 4:
      return QStringLiteral("Snímek se nepodařilo zapsat.");
    case 7:
      return QStringLiteral("Existující soubor nelze nahradit.");
    case 8:
      return QStringLiteral("Soubor nelze vytvořit.");
    case 11:
      return QStringLiteral("Video je příliš velké pro soubor AVI.");
    default:
      return QStringLiteral("Při zápisu videa došlo k chybě.");
  }
}

bool TVfwRecord::Put(const void* data, std::size_t size) {
  return file_ && std::fwrite(data, 1, size, file_) == size;
}

bool TVfwRecord::Put32(std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  return Put(b, 4);
}

bool TVfwRecord::PutTag(const char* tag) {
  return Put(tag, 4);
}

int TVfwRecord::Fail(int code) {
  error_ = code;
  Abort();
  error_ = code;
  return code;
}

void TVfwRecord::Abort() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.isEmpty()) QFile::remove(temp_);
  temp_.clear();
  started_ = false;
  error_ = 1;
}

int TVfwRecord::BeginVideo() {
  Abort();
  error_ = 0;
  index_.clear();
  maxFrame_ = 0;
  if (Width <= 0 || Height <= 0 || Rate == 0 || Scale == 0 || OutputFile.isEmpty()) return Fail(8);
  const QFileInfo target(OutputFile);
  QTemporaryFile t(target.absolutePath() + QStringLiteral("/.motilab-XXXXXX.avi"));
  t.setAutoRemove(false);
  if (!t.open()) return Fail(8);
  temp_ = t.fileName();
  t.close();
  file_ = std::fopen(QFile::encodeName(temp_).constData(), "wb");
  if (!file_) return Fail(8);
  // The headers are written with placeholders and completed at the end.
  std::vector<unsigned char> header(2048, 0);
  if (!Put(header.data(), header.size())) return Fail(4);
  moviStart_ = static_cast<std::uint32_t>(header.size());
  if (!PutTag("LIST") || !Put32(0) || !PutTag("movi")) return Fail(4);
  started_ = true;
  return 0;
}

int TVfwRecord::AddFrame(const QImage& picture) {
  if (!started_) return Fail(error_ == 1 ? 1 : 2);
  // Drawn at the written size.
  QImage frame = picture.size() == QSize(Width, Height)
                     ? picture.convertToFormat(QImage::Format_RGB888)
                     : picture.scaled(Width, Height).convertToFormat(QImage::Format_RGB888);
  std::vector<unsigned char> data;
  if (codec_ == 0) {
    data = Jpeg(frame, Quality);
  } else {
    // A bottom-up DIB of BGR rows padded to 4 bytes.
    const int stride = (Width * 3 + 3) & ~3;
    data.assign(static_cast<std::size_t>(stride) * Height, 0);
    for (int y = 0; y < Height; ++y) {
      const unsigned char* src = frame.constScanLine(Height - 1 - y);
      unsigned char* dst = data.data() + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < Width; ++x) {
        dst[3 * x] = src[3 * x + 2];
        dst[3 * x + 1] = src[3 * x + 1];
        dst[3 * x + 2] = src[3 * x];
      }
    }
  }
  const long at = std::ftell(file_);
  if (at < 0 || static_cast<std::uint64_t>(at) + data.size() + 8 > kLimit) return Fail(11);
  const std::uint32_t size = static_cast<std::uint32_t>(data.size());
  if (!PutTag("00dc") || !Put32(size) || !Put(data.data(), data.size())) return Fail(4);
  if (size % 2 && !Put("\0", 1)) return Fail(4);
  index_.push_back({static_cast<std::uint32_t>(at) - moviStart_ - 8, size});
  maxFrame_ = std::max(maxFrame_, size);
  return 0;
}

int TVfwRecord::FinishVideo() {
  if (!started_) return Fail(error_ == 1 ? 1 : 2);
  const long moviEnd = std::ftell(file_);
  // The index: every frame a key frame.
  if (!PutTag("idx1") || !Put32(static_cast<std::uint32_t>(index_.size() * 16))) return Fail(4);
  for (const TEntry& e : index_)
    if (!PutTag("00dc") || !Put32(0x10) || !Put32(e.offset) || !Put32(e.size)) return Fail(4);
  const long end = std::ftell(file_);
  if (moviEnd < 0 || end < 0) return Fail(4);
  // The headers, in the room left at the start (a JUNK chunk fills the rest).
  const bool mjpg = codec_ == 0;
  const std::uint32_t frames = static_cast<std::uint32_t>(index_.size());
  const std::uint32_t imageSize =
      mjpg ? 0 : static_cast<std::uint32_t>(((Width * 3 + 3) & ~3) * Height);
  std::vector<unsigned char> h;
  h.reserve(moviStart_);
  auto u32 = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&h](std::uint16_t v) {
    h.push_back(static_cast<unsigned char>(v));
    h.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&h](const char* t) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  u32(static_cast<std::uint32_t>(end - 8));
  tag("AVI ");
  tag("LIST");
  const std::size_t hdrlSize = h.size();
  u32(0);
  tag("hdrl");
  tag("avih");
  u32(56);
  u32(static_cast<std::uint32_t>(std::llround(1e6 * Scale / Rate)));  // microseconds per frame
  u32(0);
  u32(0);
  u32(0x10);  // AVIF_HASINDEX
  u32(frames);
  u32(0);
  u32(1);
  u32(maxFrame_);
  u32(static_cast<std::uint32_t>(Width));
  u32(static_cast<std::uint32_t>(Height));
  for (int i = 0; i < 4; ++i) u32(0);
  tag("LIST");
  const std::size_t strlSize = h.size();
  u32(0);
  tag("strl");
  tag("strh");
  u32(56);
  tag("vids");
  tag(mjpg ? "MJPG" : "DIB ");
  u32(0);
  u16(0);
  u16(0);
  u32(0);
  u32(Scale);
  u32(Rate);  // the exact rate: Rate / Scale frames per second
  u32(0);
  u32(frames);
  u32(maxFrame_);
  u32(static_cast<std::uint32_t>(Quality * 100));
  u32(0);
  u16(0);
  u16(0);
  u16(static_cast<std::uint16_t>(Width));
  u16(static_cast<std::uint16_t>(Height));
  tag("strf");
  u32(40);
  u32(40);
  u32(static_cast<std::uint32_t>(Width));
  u32(static_cast<std::uint32_t>(Height));
  u16(1);
  u16(24);
  if (mjpg)
    tag("MJPG");
  else
    u32(0);
  u32(imageSize);
  for (int i = 0; i < 4; ++i) u32(0);
  const auto patch = [&h](std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i)
      h[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
  };
  patch(strlSize, h.size() - strlSize - 4);
  patch(hdrlSize, h.size() - hdrlSize - 4);
  // JUNK up to the movi list.
  if (h.size() + 8 > moviStart_) return Fail(4);
  tag("JUNK");
  u32(static_cast<std::uint32_t>(moviStart_ - h.size() - 4));
  h.resize(moviStart_, 0);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || !Put(h.data(), h.size())) return Fail(4);
  if (!Put32(0x5453494Cu) /* "LIST" */ ||
      !Put32(static_cast<std::uint32_t>(moviEnd - moviStart_ - 8)))
    return Fail(4);
  if (std::fflush(file_) != 0 || std::fclose(file_) != 0) {
    file_ = nullptr;
    return Fail(4);
  }
  file_ = nullptr;
  // Replaces the target only now that the file is complete.
  if (std::rename(QFile::encodeName(temp_).constData(),
                  QFile::encodeName(OutputFile).constData()) != 0)
    return Fail(7);
  temp_.clear();
  started_ = false;
  error_ = 0;
  return 0;
}

}  // namespace mlb
