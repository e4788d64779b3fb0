/*
 * Reads AVI files with no system codec: the file is memory-mapped, its RIFF chunks walked once in
 * Open to find the first video stream's format and the offset and size of every frame's chunk, and
 * Decode turns one chunk into a QImage. Frame chunks come from an OpenDML super index when
 * present, else from idx1, else from a scan of the movi list. Motion JPEG goes through libjpeg
 * with errors caught by longjmp; uncompressed 8-, 16-, 24- and 32-bit RGB is converted pixel by
 * pixel. Decode caches the last picture, and frames stored as zero-length chunks reuse the picture
 * before them.
 */
#include "backends/vfw/UnitVfwPlay.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QFile>

#include <jpeglib.h>

#include "backends/vfw/UnitRiff.h"
#include "common/UnitLanguage.h"

namespace mlb {

namespace {

// Where one frame's stored data lies in the mapped file.
struct Chunk {
  std::uint64_t offset;  // of the data
  std::uint32_t size;
};

// mgr comes first so the jpeg_error_mgr pointer libjpeg hands to JpegExit can be cast back to the
// whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error exit: control jumps back to the setjmp in DecodeJpeg instead of
// ending the program.
void JpegExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Warnings and messages are dropped.
void JpegSilent(j_common_ptr) {}

// Decodes one JPEG picture into img (RGB32, allocated here); false on error
// or when the picture's own header gives a size beyond maxWidth x maxHeight
// (a damaged header must not cost gigabytes).
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int maxWidth, int maxHeight,
                QImage& img) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegExit;
  err.mgr.output_message = JpegSilent;
  // Every libjpeg error after this point lands here, where the decompressor is destroyed and false
  // returned.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Width and height come from the JPEG header and are checked before any pixel memory is
  // allocated.
  if (cinfo.image_width > static_cast<JDIMENSION>(maxWidth) ||
      cinfo.image_height > static_cast<JDIMENSION>(maxHeight)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_BGRX;  // QImage::Format_RGB32 in memory
  jpeg_start_decompress(&cinfo);
  img = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
               QImage::Format_RGB32);
  if (img.isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Scanlines are decoded straight into the image rows, one per call.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = img.scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

// The mapped file, the video format read from strf, the frame chunk table and a one-picture cache.
// data and every chunk offset are valid only while the file stays mapped, until Free.
struct TVfwPlay::Impl {
  QFile file;
  const std::uint8_t* data = nullptr;  // the mapped file
  std::uint64_t size = 0;
  std::vector<Chunk> frames;
  // Format of the video stream.
  std::uint32_t compression = 0, handler = 0;
  int width = 0, height = 0, bits = 0;
  bool bottomUp = true;
  std::vector<QRgb> palette;
  std::array<std::uint32_t, 3> masks{};  // BI_BITFIELDS
  // A zero-length chunk repeats the picture before it: for every frame, the
  // frame whose chunk holds its picture.
  std::vector<int> pictureOf;
  QImage last;  // the last decoded picture, of frame lastIndex
  int lastIndex = -1;
  // Counts decodes attempted, failures included; cache hits do not count.
  long long decoded = 0;

  // Written so it cannot overflow: off is checked first, then n against the room left. With size
  // 100, Has(96, 4) is true and Has(96, 5) false. The readers below check nothing, so callers test
  // Has first.
  bool Has(std::uint64_t off, std::uint64_t n) const { return off <= size && n <= size - off; }
  // memcpy reads the value at any alignment in the mapped bytes.
  std::uint32_t U32(std::uint64_t off) const {
    std::uint32_t v;
    std::memcpy(&v, data + off, 4);
    return v;
  }
  std::uint16_t U16(std::uint64_t off) const {
    std::uint16_t v;
    std::memcpy(&v, data + off, 2);
    return v;
  }
  std::uint64_t U64(std::uint64_t off) const {
    std::uint64_t v;
    std::memcpy(&v, data + off, 8);
    return v;
  }

  void Free() {
    if (data) file.unmap(const_cast<std::uint8_t*>(data));
    data = nullptr;
    file.close();
    frames.clear();
    pictureOf.clear();
    palette.clear();
    decoded = 0;
    last = QImage();
    lastIndex = -1;
  }

  // A null image comes back for a chunk outside the file, a codec not handled, a chunk too short
  // for its rows, or a failed decode.
  QImage DecodeChunk(const Chunk& c) const {
    if (!Has(c.offset, c.size)) return QImage();
    const std::uint8_t* p = data + c.offset;
    // These fourccs are read as Motion JPEG; the stream's own width and height cap the size the
    // JPEG header may give.
    if (compression == FourCC("MJPG") || compression == FourCC("mjpg") ||
        compression == FourCC("AVRn") || compression == FourCC("JPEG") ||
        compression == FourCC("jpeg")) {
      QImage img;
      if (!DecodeJpeg(p, c.size, width, height, img)) return QImage();
      return img;
    }
    // 0 and 3 are the bitmap codes for plain RGB and RGB with bit masks.
    if (compression != 0 && compression != 3) return QImage();
    const int bpp = bits;
    // Rows are padded to whole 4-byte words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
    if (c.size < stride * static_cast<std::uint64_t>(height)) return QImage();
    QImage img(width, height, QImage::Format_RGB32);
    if (img.isNull()) return img;
    for (int y = 0; y < height; ++y) {
      // Bottom-up bitmaps store the last row first, so output row y reads stored row height - 1 -
      // y.
      const std::uint8_t* row =
          p + stride * static_cast<std::uint64_t>(bottomUp ? height - 1 - y : y);
      QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < width; ++x) {
        switch (bpp) {
          case 8: {
            const std::uint8_t i = row[x];
            // Indexes beyond the palette read as black.
            out[x] = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            break;
          }
          case 16: {
            const std::uint16_t v = static_cast<std::uint16_t>(row[2 * x] | row[2 * x + 1] << 8);
            // Only bit masks with green 0x07E0 are read as 5-6-5; everything else as 5-5-5. Each
            // field is scaled to 0..255: the 5-6-5 value 0xFFFF gives 31×255/31, 63×255/63,
            // 31×255/31, white.
            if (compression == 3 && masks[1] == 0x07E0)  // 565
              out[x] =
                  qRgb((v >> 11 & 31) * 255 / 31, (v >> 5 & 63) * 255 / 63, (v & 31) * 255 / 31);
            else  // 555
              out[x] =
                  qRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
            break;
          }
          case 24:
            // Stored order is blue, green, red; the fourth byte of 32-bit pixels is ignored.
            out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
          case 32:
            out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            break;
          default:
            return QImage();
        }
      }
    }
    return img;
  }
};

TVfwPlay::TVfwPlay() : d_(std::make_unique<Impl>()) {}
TVfwPlay::~TVfwPlay() = default;

long long TVfwPlay::DecodedChunks() const {
  return d_->decoded;
}

void TVfwPlay::Release() {
  d_->Free();
}

bool TVfwPlay::Open(const QString& name) {
  Impl& d = *d_;
  d.Free();
  d.file.setFileName(name);
  // 12 bytes hold the RIFF header: 'RIFF', the size, and the form type 'AVI '.
  if (!d.file.open(QIODevice::ReadOnly) || d.file.size() < 12) return false;
  d.size = static_cast<std::uint64_t>(d.file.size());
  // The whole file is mapped; every later read goes through data, guarded by Has.
  d.data = d.file.map(0, d.file.size());
  if (!d.data) return false;
  if (d.U32(0) != FourCC("RIFF") || d.U32(8) != FourCC("AVI ")) return false;

  int videoStream = -1, streamNo = 0;
  double rate = 0;
  std::uint64_t movi = 0, idx1 = 0, idx1Size = 0;
  std::vector<std::uint64_t> superIndexes;  // offsets of the video stream's 'indx' data
  // Walks the chunks of [begin, end); lists are entered except 'movi'.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> todo{
      {12, std::min<std::uint64_t>(d.size, 8 + d.U32(4))}};
  // Further RIFF 'AVIX' pieces of OpenDML files hold only more 'movi' data.
  while (!todo.empty()) {
    auto [pos, end] = todo.back();
    todo.pop_back();
    while (pos + 8 <= end && d.Has(pos, 8)) {
      const std::uint32_t id = d.U32(pos), len = d.U32(pos + 4);
      const std::uint64_t body = pos + 8;
      if (!d.Has(body, 0)) break;
      // Chunks are padded to even length: a 7-byte body is followed by one pad byte.
      const std::uint64_t next = body + len + (len & 1);
      if (id == FourCC("LIST") && d.Has(body, 4)) {
        const std::uint32_t type = d.U32(body);
        if (type == FourCC("movi")) {
          if (!movi) movi = body;  // the fourcc 'movi': idx1 offsets count from here
        } else {
          todo.push_back({next, end});
          end = std::min<std::uint64_t>(next, d.size);
          pos = body + 4;
          continue;
        }
      } else if (id == FourCC("strh") && d.Has(body, 56)) {
        // Streams are numbered in the order of their strh chunks and the first 'vids' one is
        // taken. Its rate is the value at offset 24 over the scale at offset 20: 30000 / 1001
        // gives about 29.97 frames per second, and either being 0 fails the open.
        if (d.U32(body) == FourCC("vids") && videoStream < 0) {
          videoStream = streamNo;
          d.handler = d.U32(body + 4);
          const std::uint32_t scale = d.U32(body + 20), r = d.U32(body + 24);
          if (scale < 1 || r < 1) return false;
          rate = static_cast<double>(r) / scale;
        }
        ++streamNo;
      } else if (id == FourCC("strf") && videoStream == streamNo - 1 && d.width == 0 &&
                 d.Has(body, 40)) {
        // An strf is taken only when the last strh seen was the video stream's. Its fields are
        // those of a BITMAPINFOHEADER, whose first word is its own size; masks or palette follow
        // that size.
        const std::uint32_t hdr = d.U32(body);
        d.width = static_cast<int>(d.U32(body + 4));
        const std::int32_t h = static_cast<std::int32_t>(d.U32(body + 8));
        // A positive height marks a bottom-up bitmap, a negative one top-down.
        d.bottomUp = h > 0;
        d.height = h > 0 ? h : -h;
        d.bits = d.U16(body + 14);
        d.compression = d.U32(body + 16);
        std::uint32_t colours = d.U32(body + 32);
        // For 8 bits or fewer, 0 colours means a full palette: 8 bits give 256.
        if (d.bits <= 8 && colours == 0) colours = 1u << d.bits;
        if (d.compression == 3 && d.Has(body + hdr, 12))
          for (int k = 0; k < 3; ++k)
            d.masks[static_cast<std::size_t>(k)] = d.U32(body + hdr + 4 * k);
        // Palette entries are 4 bytes, blue, green, red, reserved; at most 256 are read, each
        // inside both the file and the chunk.
        for (std::uint32_t c = 0;
             c < colours && c < 256 && d.Has(body + hdr + 4 * c, 4) && 4 * c + hdr < len; ++c) {
          const std::uint64_t q = body + hdr + 4 * c;
          d.palette.push_back(qRgb(d.data[q + 2], d.data[q + 1], d.data[q]));
        }
      } else if (id == FourCC("indx") && videoStream == streamNo - 1 && superIndexes.empty() &&
                 d.Has(body, 24)) {
        // OpenDML super index: entries of (offset, size, duration) of 'ix##' chunks.
        // Entries are bounded by the chunk's own size; a repeated one is read once.
        const std::uint16_t longs = d.U16(body);
        const std::uint8_t type = d.data[body + 3];
        const std::uint64_t entries =
            std::min<std::uint64_t>(d.U32(body + 4), len >= 24 ? (len - 24) / 16 : 0);
        // Only a super index (type 0) of 4-dword entries is read; the first 8 bytes of each entry
        // are the file offset of an ix## chunk.
        if (type == 0 && longs == 4)
          for (std::uint64_t e = 0; e < entries && d.Has(body + 24 + 16 * e, 16); ++e) {
            const std::uint64_t ix = d.U64(body + 24 + 16 * e);
            if (std::find(superIndexes.begin(), superIndexes.end(), ix) == superIndexes.end())
              superIndexes.push_back(ix);
          }
      } else if (id == FourCC("idx1")) {
        idx1 = body;
        idx1Size = len;
      } else if (id == FourCC("RIFF") && d.Has(body, 4) && d.U32(body) == FourCC("AVIX")) {
        todo.push_back({next, end});
        end = std::min<std::uint64_t>(next, d.size);
        pos = body + 4;
        continue;
      }
      pos = next;
    }
  }
  if (videoStream < 0 || !FrameSizeAllowed(d.width, d.height) || rate <= 0) return false;
  // Video chunk ids start with the stream number in two decimal digits, then 'db' or 'dc'; stream
  // 0 gives "00db" and "00dc". As a little-endian number the digits form the low 16 bits.
  const char tens = static_cast<char>('0' + videoStream / 10),
             units = static_cast<char>('0' + videoStream % 10);
  auto isVideoChunk = [&](std::uint32_t id) {
    return (id & 0xFFFF) == static_cast<std::uint32_t>(static_cast<unsigned char>(tens) |
                                                       static_cast<unsigned char>(units) << 8) &&
           ((id >> 16) == ('d' | 'b' << 8) || (id >> 16) == ('d' | 'c' << 8));
  };

  // The OpenDML index comes first, then idx1, then a scan of movi.
  if (!superIndexes.empty()) {
    for (std::uint64_t ix : superIndexes) {
      const std::uint64_t body = ix + 8;  // skip the chunk header of 'ix##'
      if (!d.Has(ix, 8) || !d.Has(body, 24)) continue;
      // Entries are bounded by the size of their 'ix##' chunk, so the frames
      // never outnumber what the file can hold.
      const std::uint32_t chunk = d.U32(ix + 4);
      const std::uint64_t entries =
          std::min<std::uint64_t>(d.U32(body + 4), chunk >= 24 ? (chunk - 24) / 8 : 0);
      // base is the 64-bit base offset; each 8-byte entry holds an offset from it to the frame
      // data, then the size, whose top bit is a flag and not part of the size.
      const std::uint64_t base = d.U64(body + 12);
      for (std::uint64_t e = 0; e < entries && d.Has(body + 24 + 8 * e, 8); ++e) {
        const std::uint32_t off = d.U32(body + 24 + 8 * e),
                            sz = d.U32(body + 28 + 8 * e) & 0x7FFFFFFF;
        d.frames.push_back({base + off, sz});
      }
    }
  } else if (idx1) {
    // Offsets count from the 'movi' fourcc, or from the start of the file.
    bool relative = true, decided = false;
    // Each idx1 entry is 16 bytes: id, flags, offset, size. Whether offsets count from movi is
    // decided once, at the first video entry, by checking whether movi + offset holds that same
    // chunk id; the offset points at the chunk header, so the data starts 8 bytes later.
    for (std::uint64_t e = 0; e + 16 <= idx1Size && d.Has(idx1 + e, 16); e += 16) {
      const std::uint32_t id = d.U32(idx1 + e), off = d.U32(idx1 + e + 8),
                          sz = d.U32(idx1 + e + 12);
      if (!isVideoChunk(id)) continue;
      if (!decided) {
        relative = d.Has(movi + off, 4) && d.U32(movi + off) == id;
        decided = true;
      }
      const std::uint64_t header = relative ? movi + off : off;
      d.frames.push_back({header + 8, sz});
    }
  } else if (movi) {
    // No index: the chunks of the 'movi' list in order.
    std::uint64_t pos = movi + 4;
    // movi points at the list's 'movi' fourcc and the list size sits 4 bytes before it, counting
    // from that fourcc, so the list ends at movi + size.
    const std::uint64_t end = std::min<std::uint64_t>(d.size, movi - 4 + d.U32(movi - 4) + 4);
    while (pos + 8 <= end) {
      const std::uint32_t id = d.U32(pos), len = d.U32(pos + 4);
      // A nested LIST such as 'rec ' is entered by skipping its 12-byte header.
      if (id == FourCC("LIST")) {
        pos += 12;
        continue;
      }
      if (isVideoChunk(id)) d.frames.push_back({pos + 8, len});
      pos += 8 + std::uint64_t{len} + (len & 1);  // 64-bit: a length near 4 GiB must not wrap
    }
  }
  // Chunks that lie beyond the end of a cut file are left out.
  while (!d.frames.empty() && !d.Has(d.frames.back().offset, d.frames.back().size))
    d.frames.pop_back();
  // Frame numbers are ints, so more than INT32_MAX chunks are refused.
  if (d.frames.empty() || d.frames.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  // Example: chunk sizes 500, 0, 0, 480 give pictureOf 0, 0, 0, 3; a zero-length first frame keeps
  // its own index.
  d.pictureOf.resize(d.frames.size());
  for (std::size_t k = 0; k < d.frames.size(); ++k)
    d.pictureOf[k] = k > 0 && d.frames[k].size == 0 ? d.pictureOf[k - 1] : static_cast<int>(k);

  SetRate(rate);
  FrameCount = static_cast<int>(d.frames.size());
  FrameWidth = d.width;
  FrameHeight = d.height;
  // Any other compression gets its printable fourcc characters inside the Motion JPEG label; a
  // codec DecodeChunk does not handle then fails the test draw below.
  if (d.compression == 0 || d.compression == 3) {
    CodecName = Tr("nekomprimované RGB");
  } else {
    CodecName.clear();
    for (int b = 0; b < 4; ++b) {
      const char c = static_cast<char>((d.compression >> (8 * b)) & 0xFF);
      if (c >= 32 && c < 127) CodecName += QLatin1Char(c);
    }
    CodecName = QStringLiteral("Motion JPEG (") + CodecName + QLatin1Char(')');
  }
  Duration = FrameCount * FrameDuration;
  // Position 0 makes the test draw decode frame 0.
  Position = 0;
  CurrentTime = 0;
  // A test draw: a codec this reader does not know leaves the file closed.
  return !Decode().isNull();
}

QImage TVfwPlay::Decode() {
  Impl& d = *d_;
  if (d.frames.empty()) return QImage();
  // Position is clamped into the frame range, so any value decodes some frame.
  const int n = std::clamp(Position, 0, static_cast<int>(d.frames.size()) - 1);
  const int k = d.pictureOf[static_cast<std::size_t>(n)];
  // A cache hit returns the stored picture; this covers every frame repeated by a zero-length
  // chunk.
  if (k == d.lastIndex) return d.last;
  QImage img = d.DecodeChunk(d.frames[static_cast<std::size_t>(k)]);
  ++d.decoded;
  // A failed decode leaves the cache as it was.
  if (img.isNull()) return img;
  // A picture whose size differs from the declared stream size is cut to it; QImage::copy fills
  // any area beyond a smaller picture with 0.
  if (img.width() != d.width || img.height() != d.height) img = img.copy(0, 0, d.width, d.height);
  d.last = img;
  d.lastIndex = k;
  return img;
}

}  // namespace mlb
