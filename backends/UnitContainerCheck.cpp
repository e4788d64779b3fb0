/*
 * Maps a file read-only and walks its AVI or ASF structure with bounded little-endian reads. It
 * refuses a file whose stated sizes or counts do not fit their chunk, object or the file. TBytes
 * returns 0 for any read past the end, so a check can read first and compare after. Fail stores
 * the reason in the optional `why` and returns false. The AVI walk keeps a stack of list ranges,
 * seeded with the first RIFF and any AVIX pieces, and checks headers, formats and indexes as it
 * meets them; IndexFits goes one level from a super index into the standard indexes it names.
 */
#include "backends/UnitContainerCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <QFile>
#include <QtEndian>

#include "backends/vfw/UnitRiff.h"
#include "video/UnitFrameSource.h"

namespace mlb {

namespace {

// The file mapped, read with bounds.
class TBytes {
 public:
  // When the open fails, the file is empty or the map fails, size_ stays 0, so every check that
  // reads a value sees 0.
  explicit TBytes(const QString& name) : file_(name) {
    if (!file_.open(QIODevice::ReadOnly) || file_.size() <= 0) return;
    size_ = static_cast<std::uint64_t>(file_.size());
    data_ = file_.map(0, file_.size());
    if (!data_) size_ = 0;
  }
  ~TBytes() {
    if (data_) file_.unmap(data_);
  }
  std::uint64_t Size() const { return size_; }
  // Written as `n <= size_ - off` after `off <= size_` so that off + n is never formed and cannot
  // wrap. For example, with size 100, off 96 and n 8, the test 8 <= 4 fails.
  bool Has(std::uint64_t off, std::uint64_t n) const { return off <= size_ && n <= size_ - off; }
  std::uint32_t U32(std::uint64_t off) const { return Read<std::uint32_t>(off); }
  std::uint16_t U16(std::uint64_t off) const { return Read<std::uint16_t>(off); }
  std::uint64_t U64(std::uint64_t off) const { return Read<std::uint64_t>(off); }
  std::uint8_t U8(std::uint64_t off) const { return Has(off, 1) ? data_[off] : 0; }
  const uchar* At(std::uint64_t off) const { return data_ + off; }

 private:
  template <class T>
  T Read(std::uint64_t off) const {
    T v{};
    // A read out of range leaves the zero from `v{}`; memcpy also avoids an unaligned load from
    // the mapping.
    if (Has(off, sizeof(T))) std::memcpy(&v, data_ + off, sizeof(T));
    return qFromLittleEndian(v);
  }
  QFile file_;
  uchar* data_ = nullptr;
  std::uint64_t size_ = 0;
};

bool Fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

// Caps both the stream count the main header states and the number of 'strh' chunks counted.
constexpr int kMaxStreams = 64;

// An OpenDML index chunk ('indx' or 'ix##') of `len` bytes at `body`:
// its entries fit the chunk.
bool IndexFits(const TBytes& b, std::uint64_t body, std::uint32_t len, bool super, QString* why) {
  // The 24-byte head holds a 16-bit entry size in longs at 0, the index type byte at 3 and a
  // 32-bit entry count at 4.
  if (len < 24 || !b.Has(body, 24)) return Fail(why, QStringLiteral("short index header"));
  const std::uint16_t longs = b.U16(body);
  const std::uint8_t type = b.U8(body + 3);
  const std::uint64_t entries = b.U32(body + 4);
  if (longs == 0 || longs > 16) return Fail(why, QStringLiteral("index entry size"));
  // entries is 64-bit and longs is at most 16, so the product cannot overflow. For example, 2000
  // entries of 4 longs need 32000 bytes after the head.
  if (entries * longs * 4 > len - 24) return Fail(why, QStringLiteral("index count beyond its chunk"));
  // A super index (type 0) has 16-byte entries: a 64-bit file offset of a standard index chunk,
  // then its 32-bit size.
  if (super && type == 0) {
    if (longs != 4) return Fail(why, QStringLiteral("super index entry size"));
    // Each standard index it names lies within the file and fits its chunk.
    for (std::uint64_t e = 0; e < entries; ++e) {
      const std::uint64_t ix = b.U64(body + 24 + 16 * e);
      const std::uint32_t size = b.U32(body + 32 + 16 * e);
      if (ix == 0 && size == 0) continue;  // an unused slot
      if (!b.Has(ix, 8)) return Fail(why, QStringLiteral("standard index beyond the file"));
      const std::uint32_t chunk = b.U32(ix + 4);
      // The standard index's own chunk length, read from its header, must lie within the file
      // before its body is checked.
      if (!b.Has(ix + 8, chunk)) return Fail(why, QStringLiteral("standard index cut"));
      // super is false here, so the check never goes deeper than one level.
      if (!IndexFits(b, ix + 8, chunk, false, why)) return false;
    }
  }
  return true;
}

}  // namespace

bool AviStructureSound(const QString& name, QString* why) {
  const TBytes b(name);
  // A file that is too short or is not RIFF "AVI " passes untouched.
  if (b.Size() < 12 || b.U32(0) != FourCC("RIFF") || b.U32(8) != FourCC("AVI ")) return true;
  int streams = 0;
  std::uint32_t lastType = 0;  // 'vids', 'auds'... of the stream being described
  bool mainHeader = false;
  // Lists to walk: [begin, end) of their chunks. The first RIFF may be cut
  // short by the end of the file; its chunks may not.
  struct TRange {
    std::uint64_t pos, end;
    int depth;
  };
  // The first RIFF's end is clamped to the file size, and its length is widened to 64 bits so that
  // a stated length near 4 GiB does not wrap.
  std::vector<TRange> todo{{12, std::min<std::uint64_t>(b.Size(), 8 + std::uint64_t{b.U32(4)}), 0}};
  // Further RIFF pieces ('AVIX') follow the first.
  for (std::uint64_t pos = 8 + std::uint64_t{b.U32(4)} + (b.U32(4) & 1); b.Has(pos, 12);) {
    const std::uint32_t len = b.U32(pos + 4);
    // Any data after the RIFF pieces that is not "RIFF" ends the scan and is not checked.
    if (b.U32(pos) != FourCC("RIFF")) break;
    if (b.U32(pos + 8) != FourCC("AVIX")) return Fail(why, QStringLiteral("unknown RIFF piece"));
    todo.push_back({pos + 12, std::min<std::uint64_t>(b.Size(), pos + 8 + len), 0});
    // RIFF pieces are padded to an even length. For example, len 13 puts the next piece at pos +
    // 22.
    pos += 8 + std::uint64_t{len} + (len & 1);
  }
  int chunks = 0;
  while (!todo.empty()) {
    // Ranges are taken from the back, so a nested list is walked after its parent. Chunks within
    // one list keep their order, which the strh-then-strf pairing relies on.
    const TRange r = todo.back();
    todo.pop_back();
    // Capping the depth bounds how many ranges can stack up.
    if (r.depth > 8) return Fail(why, QStringLiteral("lists nested too deep"));
    // A tail of fewer than 8 bytes, too short for a chunk header, is ignored.
    for (std::uint64_t pos = r.pos; pos + 8 <= r.end;) {
      // Counts chunks over the whole walk, so many small lists cannot make it run without end.
      if (++chunks > 50000000) return Fail(why, QStringLiteral("too many chunks"));
      const std::uint32_t id = b.U32(pos), len = b.U32(pos + 4);
      // `next` includes the pad byte of an odd length. All sums are 64-bit, so a length of
      // 0xFFFFFFFF does not wrap.
      const std::uint64_t body = pos + 8, next = body + len + (len & 1);
      // Only the last chunk of a cut file may end beyond it.
      const bool whole = body + len <= r.end;
      if (id == FourCC("LIST")) {
        // Every list needs at least its four-byte list type.
        if (len < 4 || !b.Has(body, 4)) return Fail(why, QStringLiteral("empty list"));
        if (b.U32(body) == FourCC("movi")) {
          // Frames are not walked here; the indexes that point into them are.
          for (std::uint64_t p = body + 4; p + 8 <= std::min(body + len, r.end);) {
            const std::uint32_t cid = b.U32(p), clen = b.U32(p + 4);
            // Read little-endian, the low two bytes of an 'ix##' id are 'i' then 'x'. Only an
            // index whose whole body lies in the file is checked.
            if ((cid & 0xFFFF) == ('i' | 'x' << 8) && b.Has(p + 8, clen) &&
                !IndexFits(b, p + 8, clen, false, why))
              return false;
            if (cid == FourCC("LIST")) {
              // A list inside 'movi' is entered by stepping over just its 12-byte header, so its
              // chunks are scanned in this same loop.
              p += 12;
              continue;
            }
            p += 8 + std::uint64_t{clen} + (clen & 1);
          }
        } else {
          if (!whole) return Fail(why, QStringLiteral("list beyond its parent"));
          // The list body after its four-byte type becomes a new range one level deeper.
          todo.push_back({body + 4, body + len, r.depth + 1});
        }
      } else if (!whole) {
        return Fail(why, QStringLiteral("chunk beyond its list"));
      } else if (id == FourCC("avih")) {
        if (len < 56) return Fail(why, QStringLiteral("short main header"));
        mainHeader = true;
        // The main header holds the stream count at 24 and the frame width and height at 32 and
        // 36.
        const std::uint32_t nStreams = b.U32(body + 24);
        const std::uint32_t w = b.U32(body + 32), h = b.U32(body + 36);
        if (nStreams > kMaxStreams) return Fail(why, QStringLiteral("too many streams"));
        // A size of 0 by 0 is let through unchecked.
        if ((w != 0 || h != 0) && !FrameSizeAllowed(w, h))
          return Fail(why, QStringLiteral("main header frame size"));
      } else if (id == FourCC("strh")) {
        if (len < 48) return Fail(why, QStringLiteral("short stream header"));
        if (++streams > kMaxStreams) return Fail(why, QStringLiteral("too many streams"));
        // The stream type is kept so that the next 'strf' is read as a video or audio format.
        lastType = b.U32(body);
        // Offsets 20 and 24 are the stream header's scale and rate; a video stream with either at
        // zero has no frame rate.
        if (lastType == FourCC("vids") && (b.U32(body + 20) == 0 || b.U32(body + 24) == 0))
          return Fail(why, QStringLiteral("video rate"));
      } else if (id == FourCC("strf")) {
        if (lastType == FourCC("vids")) {
          if (len < 40) return Fail(why, QStringLiteral("short video format"));
          const std::uint32_t hdr = b.U32(body);
          // The bitmap header's width and height are signed 32-bit values, and a negative height
          // means the rows run top-down, so only its magnitude is checked.
          const std::int64_t w = static_cast<std::int32_t>(b.U32(body + 4));
          const std::int64_t h = static_cast<std::int32_t>(b.U32(body + 8));
          const std::uint16_t bits = b.U16(body + 14);
          const std::uint64_t colours = b.U32(body + 32);
          // The size the header declares must be at least the 40-byte bitmap header and no larger
          // than the chunk.
          if (hdr < 40 || hdr > len) return Fail(why, QStringLiteral("video format size"));
          if (!FrameSizeAllowed(w, h < 0 ? -h : h)) return Fail(why, QStringLiteral("frame size"));
          if (bits > 64) return Fail(why, QStringLiteral("bits per pixel"));
          // With 8 bits or fewer, a colour count above 256 cannot be a palette.
          if (bits <= 8 && colours > 256) return Fail(why, QStringLiteral("palette size"));
        } else if (lastType == FourCC("auds")) {
          if (len < 14) return Fail(why, QStringLiteral("short audio format"));
          // The 16-bit extra size at 16 must fit the chunk, except for format tag 1. For example,
          // len 20 with an extra size of 4 needs 22 bytes and fails.
          if (len >= 18 && 18 + std::uint64_t{b.U16(body + 16)} > len && b.U16(body) != 1)
            return Fail(why, QStringLiteral("audio format extra size"));
          // The channel count at offset 2 must be between 1 and 64.
          if (b.U16(body + 2) == 0 || b.U16(body + 2) > 64)
            return Fail(why, QStringLiteral("audio channels"));
        }
      } else if (id == FourCC("indx")) {
        if (!IndexFits(b, body, len, true, why)) return false;
      } else if (id == FourCC("vprp")) {
        // Video properties: per field 32 bytes after a 36-byte head.
        if (len < 36) return Fail(why, QStringLiteral("short video properties"));
        // The field count is at 32. For example, 2 fields need 36 + 64 = 100 bytes.
        if (36 + 32 * std::uint64_t{b.U32(body + 32)} > len)
          return Fail(why, QStringLiteral("video properties fields"));
      } else if (id == FourCC("dmlh")) {
        if (len < 4) return Fail(why, QStringLiteral("short OpenDML header"));
      }
      // Only a chunk that passed every check moves the walk on.
      pos = next;
    }
  }
  // An AVI file with no 'avih' anywhere is refused.
  if (!mainHeader) return Fail(why, QStringLiteral("no main header"));
  return true;
}

// GUIDs of ASF (Windows Media) objects as stored in the file.
constexpr unsigned char kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr unsigned char kAsfSimpleIndex[16] = {0x90, 0x08, 0x00, 0x33, 0xB1, 0xE5, 0xCF, 0x11,
                                               0x89, 0xF4, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0xCB};

bool AsfStructureSound(const QString& name, QString* why) {
  const TBytes b(name);
  // A file without the ASF header GUID passes.
  if (!b.Has(0, 24) || std::memcmp(b.At(0), kAsfHeader, 16) != 0) return true;
  // GStreamer's demuxer sizes its index from the count alone.
  for (std::uint64_t pos = 0; pos + 24 <= b.Size();) {
    // Each top-level object is a 16-byte GUID followed by its 64-bit total length.
    const std::uint64_t length = b.U64(pos + 16);
    // A length of at least 24 makes every step advance. Since pos + 24 <= size, the subtraction
    // cannot underflow.
    if (length < 24 || length > b.Size() - pos) return Fail(why, QStringLiteral("ASF object size"));
    if (std::memcmp(b.At(pos), kAsfSimpleIndex, 16) == 0) {
      if (length < 56) return Fail(why, QStringLiteral("short ASF index"));
      // The entry count is at 52, with 6 bytes per entry after a 56-byte head. For example, a
      // count of 100 needs 656 bytes.
      if (56 + 6 * std::uint64_t{b.U32(pos + 52)} > length)
        return Fail(why, QStringLiteral("ASF index count beyond its object"));
    }
    // Only top-level objects are stepped over; the header object's children are not entered.
    pos += length;
  }
  return true;
}

bool ContainerSound(const QString& name, QString* why) {
  // The ASF check runs only when the AVI check passed, and each check maps the file for itself.
  return AviStructureSound(name, why) && AsfStructureSound(name, why);
}

}  // namespace mlb
