/*
 * Writes an AVI file through stdio in steps. BeginVideo opens a temporary file in the target's
 * folder and reserves a zero-filled header room. Each AddFrame encodes a picture as Motion-JPEG or
 * as bottom-up BGR rows, appends it as a 00dc chunk and records its offset and size in the current
 * RIFF part. When a part would pass RiffLimit, CloseRiff writes that part's ix00 index (and idx1
 * for the first part) and patches its sizes, then OpenRiff starts an AVIX part. FinishVideo closes
 * the last part, builds every header in memory, writes it over the reserved room and publishes the
 * file, while any failure goes through Fail, which records the code and aborts.
 */
#include "backends/vfw/UnitVfwRecord.h"

#include "backends/UnitWrittenFile.h"
#include "common/UnitLanguage.h"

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

// Compresses RGB888 rows into a memory buffer that libjpeg allocates through jpeg_mem_dest; the
// bytes are copied into the vector before the compressor is destroyed and the buffer freed. Rows
// are passed straight from the image, so the picture must already be RGB888 at its final size.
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
  // Destroying an unfinished recording deletes its temporary file instead of publishing it.
  Abort();
}

void RateFraction(double fps, std::uint32_t& rate, std::uint32_t& scale) {
  // Negative, zero, NaN and infinite rates leave rate and scale as they were; NaN is caught
  // because every comparison with it is false.
  if (!(fps > 0) || !std::isfinite(fps)) return;
  // NTSC rates (30000/1001, 24000/1001, ...) are kept exact.
  for (std::uint32_t base : {24000u, 30000u, 60000u, 120000u, 48000u})
    if (std::abs(fps - base / 1001.0) < 1e-6 * fps) {
      rate = base;
      scale = 1001;
      return;
    }
  // Otherwise the nearest fraction with a scale up to 1000.
  std::uint32_t bestScale = 1;
  double bestError = 1e300;
  // Scales are tried upward and only an error smaller by more than 1e-12 replaces the best, so
  // ties keep the smallest scale, and an exact fit stops the search. For 12.5, scale 1 gives 13
  // with error 0.5, and scale 2 gives 25 exactly, so the result is 25/2.
  for (std::uint32_t s = 1; s <= 1000; ++s) {
    const double r = std::round(fps * s);
    const double e = std::abs(r / s - fps);
    if (e < bestError - 1e-12) {
      bestError = e;
      bestScale = s;
      if (e == 0) break;
    }
  }
  scale = bestScale;
  // The rate is recomputed from the chosen scale, with 25 / 2 giving rate 25.
  rate = static_cast<std::uint32_t>(std::lround(fps * bestScale));
}

void TVfwRecord::SetFramesPerSecond(double fps) {
  RateFraction(fps, Rate, Scale);
}

QString TVfwRecord::ErrorText() const {
  // The texts of the writer's error codes, as users of the program know them.
  switch (error_) {
    // Code 0 gives an empty text, and any code outside 1..11 gives the unknown-error text.
    case 0:
      return {};
    case 1:
      return Tr("Proces předčasně ukončen");
    case 2:
      return Tr("Videosekvence nespuštěna");
    case 3:
      return Tr("Obrázek je poškozen");
    case 4:
      return Tr("Obrázek nemohl být vložen do videosekvence");
    case 5:
      return Tr("Není možné zkomprimovat videosekvenci");
    case 6:
      return Tr("Není možné určit formát videosekvence");
    case 7:
      return Tr(
          "Není možné nahradit soubor stejného jména (pravděpodobně je již otevřen jiným "
          "programem)");
    case 8:
      return Tr("Není možné zapsat videosoubor na disk");
    case 9:
      return Tr("Není možné vytvořit videosekvenci v paměti");
    case 10:
      return Tr("Dekodér neexistuje nebo není k dispozici");
    case 11:
      return Tr("Video je příliš velké pro soubor AVI.");
    default:
      return Tr("Neznámá chyba");
  }
}

bool TVfwRecord::Put(const void* data, std::size_t size) {
  // Fails when no file is open or when fwrite writes fewer bytes than asked; every tag, size and
  // frame goes through here.
  return file_ && std::fwrite(data, 1, size, file_) == size;
}

bool TVfwRecord::Put32(std::uint32_t v) {
  // Little-endian, as RIFF requires: 0x12345678 is written as 78 56 34 12.
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  return Put(b, 4);
}

bool TVfwRecord::PutTag(const char* tag) {
  // Writes the first four characters with no terminator, so every tag must be exactly four
  // characters, such as "AVI ".
  return Put(tag, 4);
}

int TVfwRecord::Fail(int code) {
  error_ = code;
  // Abort sets the code to 1, so the code is stored again after it.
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
  // After an abort the code is 1, which AddFrame and FinishVideo report again if they are called
  // while nothing is started.
  error_ = 1;
}

namespace {
constexpr std::int64_t kHeaderRoom = 8192;  // headers, super index and JUNK before the first movi
constexpr int kMaxParts = 256;              // super index entries reserved (256 GiB)
}  // namespace

bool TVfwRecord::Put64(std::uint64_t v) {
  // Low half first, keeping the whole 64-bit value little-endian.
  return Put32(static_cast<std::uint32_t>(v)) && Put32(static_cast<std::uint32_t>(v >> 32));
}

std::int64_t TVfwRecord::Tell() const {
  // ftello and fseeko use off_t, so positions past 2 GiB can be reached where off_t is 64-bit; -1
  // means no open file.
  return file_ ? static_cast<std::int64_t>(ftello(file_)) : -1;
}

bool TVfwRecord::Seek(std::int64_t at) {
  return file_ && fseeko(file_, static_cast<off_t>(at), SEEK_SET) == 0;
}

bool TVfwRecord::OpenRiff() {
  TPart part;
  // For the first part this is the start of the file, where FinishVideo later writes the RIFF
  // header.
  part.riff = Tell();
  if (parts_.empty()) {
    // The first part starts with the headers, written at the end.
    std::vector<unsigned char> room(static_cast<std::size_t>(kHeaderRoom), 0);
    if (!Put(room.data(), room.size())) return false;
  } else {
    // The size stays 0 until CloseRiff patches it.
    if (!PutTag("RIFF") || !Put32(0) || !PutTag("AVIX")) return false;
  }
  part.movi = Tell();
  // The movi size is also patched in CloseRiff; frame chunks follow directly after the movi tag.
  if (!PutTag("LIST") || !Put32(0) || !PutTag("movi")) return false;
  parts_.push_back(part);
  return true;
}

bool TVfwRecord::CloseRiff() {
  TPart& part = parts_.back();
  // The standard index of this part, inside its movi list.
  part.ix = Tell();
  // base is the position of the first chunk's header, so each entry holds its data's offset from
  // there, making the first frame's entry 8. An empty part uses base 0.
  const std::uint64_t base = part.frames.empty() ? 0 : part.frames.front().offset - 8;
  // The size is 8 bytes of chunk header, 24 of index fields and 8 per frame: 10 frames give 112,
  // stored as 104 after the header.
  part.ixSize = static_cast<std::uint32_t>(8 + 24 + 8 * part.frames.size());
  if (!PutTag("ix00") || !Put32(part.ixSize - 8)) return false;
  const unsigned char head[4] = {2, 0, 0, 1};  // longs per entry 2, sub-type 0, index of chunks
  if (!Put(head, 4) || !Put32(static_cast<std::uint32_t>(part.frames.size())) || !PutTag("00dc") ||
      !Put64(base) || !Put32(0))
    return false;
  for (const TEntry& e : part.frames)
    if (!Put32(static_cast<std::uint32_t>(e.offset - base)) || !Put32(e.size)) return false;
  // moviEnd is taken after ix00, so the standard index counts inside the movi list, while idx1
  // follows outside it.
  const std::int64_t moviEnd = Tell();
  // The first part also carries the classic index of its frames.
  if (parts_.size() == 1) {
    if (!PutTag("idx1") || !Put32(static_cast<std::uint32_t>(part.frames.size() * 16)))
      return false;
    // idx1 offsets run from the movi tag (part.movi + 8) to each chunk's header, so the first
    // frame's offset is 4; flag 0x10 marks each frame as a key frame.
    for (const TEntry& e : part.frames)
      if (!PutTag("00dc") || !Put32(0x10) ||
          !Put32(static_cast<std::uint32_t>(e.offset - 8 - (part.movi + 8))) || !Put32(e.size))
        return false;
  }
  const std::int64_t end = Tell();
  // Sizes of the movi list and of the RIFF part.
  if (!Seek(part.movi + 4) || !Put32(static_cast<std::uint32_t>(moviEnd - part.movi - 8)))
    return false;
  // The first part's RIFF size is left to FinishVideo, which writes it with the headers.
  if (parts_.size() > 1 &&
      (!Seek(part.riff + 4) || !Put32(static_cast<std::uint32_t>(end - part.riff - 8))))
    return false;
  // Keeps the first part's entries for FinishVideo, which counts them in the main header.
  if (parts_.size() == 1) first_ = part.frames;
  // Returns to the end so that further chunks are appended after the indexes.
  return Seek(end);
}

int TVfwRecord::BeginVideo() {
  // Abort ends any earlier recording and sets the code to 1, so the code is reset to 0 afterwards.
  Abort();
  error_ = 0;
  parts_.clear();
  first_.clear();
  frames_ = 0;
  maxFrame_ = 0;
  // Invalid settings are reported as error 8 before any file is made.
  if (Width <= 0 || Height <= 0 || Rate == 0 || Scale == 0 || OutputFile.isEmpty()) return Fail(8);
  const QFileInfo target(OutputFile);
  // The temporary is made beside the target with auto-removal off, so its name survives closing;
  // it is then reopened through stdio for binary writing.
  QTemporaryFile t(target.absolutePath() + QStringLiteral("/.motilab-XXXXXX.avi"));
  t.setAutoRemove(false);
  if (!t.open()) return Fail(8);
  temp_ = t.fileName();
  t.close();
  file_ = std::fopen(QFile::encodeName(temp_).constData(), "wb");
  if (!file_) return Fail(8);
  // OpenRiff writes the reserved header room and opens the first movi list.
  if (!OpenRiff()) return Fail(4);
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
  // Index 0 is Motion-JPEG; any other index, including the initial -1, writes uncompressed rows.
  if (codec_ == 0) {
    data = Jpeg(frame, Quality);
  } else {
    // A bottom-up DIB of BGR rows padded to 4 bytes.
    const int stride = (Width * 3 + 3) & ~3;
    data.assign(static_cast<std::size_t>(stride) * Height, 0);
    for (int y = 0; y < Height; ++y) {
      // Rows are copied bottom-up, with R and B swapped within each pixel.
      const unsigned char* src = frame.constScanLine(Height - 1 - y);
      unsigned char* dst = data.data() + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < Width; ++x) {
        dst[3 * x] = src[3 * x + 2];
        dst[3 * x + 1] = src[3 * x + 1];
        dst[3 * x + 2] = src[3 * x];
      }
    }
  }
  // Frames over 0x7FFFFFF0 bytes fail with error 11 before anything is written.
  if (data.size() > 0x7FFFFFF0u) return Fail(11);
  // A part that would grow past the limit ends; the next one begins.
  const std::int64_t at = Tell();
  const std::uint64_t partSize = static_cast<std::uint64_t>(at - parts_.back().riff);
  // This is an estimate of what the frame adds to the part: its data and chunk header, one more
  // ix00 entry, 64 bytes for index headers and, in the first part, one more 16-byte idx1 entry.
  const std::uint64_t needed = data.size() + 8 + 8 * (parts_.back().frames.size() + 1) + 64 +
                               (parts_.size() == 1 ? 16 * (parts_.back().frames.size() + 1) : 0);
  // An empty part is never closed, so a single frame larger than the limit still gets a part of
  // its own.
  if (!parts_.back().frames.empty() && partSize + needed > RiffLimit) {
    // Parts are capped at kMaxParts because the super index has exactly that many slots.
    if (static_cast<int>(parts_.size()) >= kMaxParts) return Fail(11);
    if (!CloseRiff() || !OpenRiff()) return Fail(4);
  }
  const std::uint32_t size = static_cast<std::uint32_t>(data.size());
  const std::int64_t chunk = Tell();
  if (!PutTag("00dc") || !Put32(size) || !Put(data.data(), data.size())) return Fail(4);
  // Chunks are padded to an even length, while the stored size stays unpadded.
  if (size % 2 && !Put("\0", 1)) return Fail(4);
  // The recorded position is that of the data, 8 bytes past the chunk header.
  parts_.back().frames.push_back({static_cast<std::uint64_t>(chunk) + 8, size});
  maxFrame_ = std::max(maxFrame_, size);
  ++frames_;
  return 0;
}

int TVfwRecord::FinishVideo() {
  if (!started_) return Fail(error_ == 1 ? 1 : 2);
  // The last part gets its indexes and sizes here, like every earlier part.
  if (!CloseRiff()) return Fail(4);
  const std::int64_t end = Tell();
  if (end < 0) return Fail(4);
  // The headers, in the room left at the start (a JUNK chunk fills the rest).
  const bool mjpg = codec_ == 0;
  const std::uint32_t all = static_cast<std::uint32_t>(frames_);
  const std::uint32_t inFirst = static_cast<std::uint32_t>(first_.size());
  const std::uint32_t imageSize =
      mjpg ? 0 : static_cast<std::uint32_t>(((Width * 3 + 3) & ~3) * Height);
  // The first RIFF ends where the first AVIX part begins, or at the end of the file when there is
  // only one part.
  const std::int64_t firstEnd = parts_.size() > 1 ? parts_[1].riff : end;
  std::vector<unsigned char> h;
  h.reserve(static_cast<std::size_t>(kHeaderRoom));
  auto u32 = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u64 = [&u32](std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v));
    u32(static_cast<std::uint32_t>(v >> 32));
  };
  auto u16 = [&h](std::uint16_t v) {
    h.push_back(static_cast<unsigned char>(v));
    h.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&h](const char* t) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<unsigned char>(t[i]));
  };
  // Fills a size placeholder pushed earlier, once the contents of its list are known.
  const auto patch = [&h](std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i)
      h[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
  };
  tag("RIFF");
  u32(static_cast<std::uint32_t>(firstEnd - 8));
  tag("AVI ");
  tag("LIST");
  const std::size_t hdrl = h.size();
  u32(0);
  tag("hdrl");
  tag("avih");
  u32(56);
  // Scale 1001 and rate 30000 give 33366.7, which is stored as 33367.
  u32(static_cast<std::uint32_t>(std::llround(1e6 * Scale / Rate)));  // microseconds per frame
  u32(0);
  u32(0);
  u32(0x10);     // AVIF_HASINDEX
  u32(inFirst);  // frames of the first part
  u32(0);
  u32(1);
  u32(maxFrame_);
  u32(static_cast<std::uint32_t>(Width));
  u32(static_cast<std::uint32_t>(Height));
  for (int i = 0; i < 4; ++i) u32(0);
  tag("LIST");
  const std::size_t strl = h.size();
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
  // The stream length counts the frames of all parts, unlike the main header.
  u32(all);
  u32(maxFrame_);
  // Quality 90 is stored as 9000.
  u32(static_cast<std::uint32_t>(Quality * 100));
  u32(0);
  u16(0);
  u16(0);
  u16(static_cast<std::uint16_t>(Width));
  u16(static_cast<std::uint16_t>(Height));
  tag("strf");
  // A 40-byte bitmap header with 24 bits per pixel and compression MJPG, or 0 for uncompressed
  // rows.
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
  // The super index: one entry per part's standard index.
  tag("indx");
  // All kMaxParts slots are always written, with unused ones left zero, so the header size does
  // not depend on the part count: 24 + 16 × 256 = 4120 bytes.
  u32(static_cast<std::uint32_t>(24 + 16 * kMaxParts));
  u16(4);
  h.push_back(0);
  h.push_back(0);  // index of indexes
  u32(static_cast<std::uint32_t>(parts_.size()));
  tag("00dc");
  u32(0);
  u32(0);
  u32(0);
  for (int i = 0; i < kMaxParts; ++i) {
    if (i < static_cast<int>(parts_.size())) {
      const TPart& part = parts_[static_cast<std::size_t>(i)];
      u64(static_cast<std::uint64_t>(part.ix));
      u32(part.ixSize);
      u32(static_cast<std::uint32_t>(part.frames.size()));
    } else {
      u64(0);
      u32(0);
      u32(0);
    }
  }
  // Patched only after the super index, which lies inside the stream list.
  patch(strl, h.size() - strl - 4);
  // The extended header: every frame of every part.
  tag("LIST");
  u32(4 + 8 + 248);
  tag("odml");
  tag("dmlh");
  u32(248);
  // The total count over every part; the remaining 61 longs stay zero.
  u32(all);
  for (int i = 0; i < 61; ++i) u32(0);
  // The hdrl size includes the odml list, so it is patched last.
  patch(hdrl, h.size() - hdrl - 4);
  // The headers plus the 8-byte JUNK chunk header must fit into the reserved room.
  if (h.size() + 8 > static_cast<std::size_t>(kHeaderRoom)) return Fail(4);
  tag("JUNK");
  // JUNK covers everything after its size field up to the end of the room, where the first movi
  // list starts.
  u32(static_cast<std::uint32_t>(kHeaderRoom - static_cast<std::int64_t>(h.size()) - 4));
  h.resize(static_cast<std::size_t>(kHeaderRoom), 0);
  // Overwrites the zeros that OpenRiff reserved at the start of the file.
  if (!Seek(0) || !Put(h.data(), h.size())) return Fail(4);
  if (std::fflush(file_) != 0 || std::fclose(file_) != 0) {
    // The handle is cleared before Fail; Abort then deletes the temporary.
    file_ = nullptr;
    return Fail(4);
  }
  file_ = nullptr;
  // Replaces the target only now that the file is complete.
  if (!PublishWrittenFile(temp_, OutputFile)) return Fail(7);
  // With temp_ and started_ cleared, a later Abort finds nothing to remove; the code returns to 0.
  temp_.clear();
  started_ = false;
  error_ = 0;
  return 0;
}

}  // namespace mlb
