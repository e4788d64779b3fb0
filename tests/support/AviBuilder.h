// Writes small AVI files byte by byte for the tests of the AVI reader: a
// header with one video stream, the frame chunks, and an 'idx1' index or an
// OpenDML super index with 'ix00' chunks, so that a test can make exactly the
// damaged file it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mlb::test {

class AviBuilder {
 public:
  int width = 4, height = 2, bits = 24;
  std::uint32_t compression = 0;  // 0 raw, or a fourcc such as "MJPG"
  std::uint32_t rate = 25;
  std::vector<QByteArray> frames;  // chunk bodies ("00dc"); empty ones allowed
  bool openDml = false;            // 'indx' + 'ix00' instead of 'idx1'
  // Damage of the OpenDML index: the counts written, when not the real ones.
  std::int64_t superCount = -1, ixCount = -1;
  int superRepeats = 1;  // how often the one 'ix00' is listed
  bool noIndex = false;  // neither 'idx1' nor OpenDML: the reader walks 'movi'
  QByteArray moviTail;   // raw bytes after the frame chunks, inside 'movi'

  static std::uint32_t FourCC(const char* s) {
    return static_cast<std::uint8_t>(s[0]) | static_cast<std::uint8_t>(s[1]) << 8 |
           static_cast<std::uint8_t>(s[2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[3])) << 24;
  }

  QByteArray Build() const {
    QByteArray strf;
    U32(strf, 40);
    U32(strf, static_cast<std::uint32_t>(width));
    U32(strf, static_cast<std::uint32_t>(height));
    U16(strf, 1);
    U16(strf, static_cast<std::uint16_t>(bits));
    U32(strf, compression);
    U32(strf, 0);
    U32(strf, 0);
    U32(strf, 0);
    U32(strf, bits <= 8 ? 256 : 0);
    U32(strf, 0);
    if (bits <= 8)
      for (int i = 0; i < 256; ++i) U32(strf, static_cast<std::uint32_t>(i * 0x010101));
    QByteArray strh;
    strh += "vids";
    U32(strh, compression);
    for (int i = 0; i < 3; ++i) U32(strh, 0);
    U32(strh, 1);
    U32(strh, rate);
    U32(strh, 0);
    U32(strh, static_cast<std::uint32_t>(frames.size()));
    for (int i = 0; i < 5; ++i) U32(strh, 0);
    QByteArray avih(56, '\0');
    QByteArray strl = Chunk("strh", strh) + Chunk("strf", strf);

    // The 'movi' list: offsets of the chunks from the start of the file are
    // known once the header's size is.
    QByteArray movi;
    std::vector<std::uint32_t> offsets;  // from the 'movi' fourcc
    for (const QByteArray& f : frames) {
      offsets.push_back(static_cast<std::uint32_t>(4 + movi.size()));
      movi += Chunk("00dc", f);
    }
    movi += moviTail;
    QByteArray indx;
    QByteArray ix;
    if (openDml) {
      // 'indx' with one entry per listing of the 'ix00' chunk placed after 'movi'.
      indx.reserve(24 + 16 * superRepeats);
      U16(indx, 4);
      indx += char(0);
      indx += char(0);
      U32(indx, static_cast<std::uint32_t>(superCount >= 0 ? superCount : superRepeats));
      indx += "00dc";
      for (int i = 0; i < 3; ++i) U32(indx, 0);
      for (int r = 0; r < superRepeats; ++r) {
        U64(indx, 0);  // patched below
        U32(indx, 0);
        U32(indx, static_cast<std::uint32_t>(frames.size()));
      }
      U16(ix, 2);
      ix += char(0);
      ix += char(1);
      U32(ix, static_cast<std::uint32_t>(ixCount >= 0 ? ixCount
                                                      : static_cast<std::int64_t>(frames.size())));
      ix += "00dc";
      U64(ix, 0);  // base: patched below
      U32(ix, 0);
      for (std::size_t k = 0; k < frames.size(); ++k) {
        U32(ix, offsets[k] + 8 - 4);  // data from the base ('movi' fourcc + 4)
        U32(ix, static_cast<std::uint32_t>(frames[k].size()));
      }
      strl += Chunk("indx", indx);
    }
    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + List("strl", strl));
    const std::uint32_t moviAt = static_cast<std::uint32_t>(12 + hdrl.size() + 8);  // its fourcc
    QByteArray body = hdrl + List("movi", movi);
    if (openDml) {
      const std::uint64_t ixAt = 12 + body.size();
      QByteArray ixChunk = Chunk("ix00", ix);
      Put64(ixChunk, 8 + 12, moviAt + 4);  // base
      body += ixChunk;
      // Patch the super index entries with the place of 'ix00'.
      const int indxAt = static_cast<int>(body.indexOf("indx")) + 8;
      for (int r = 0; r < superRepeats; ++r) Put64(body, indxAt + 24 + 16 * r, ixAt);
    } else if (!noIndex) {
      QByteArray idx1;
      for (std::size_t k = 0; k < frames.size(); ++k) {
        idx1 += "00dc";
        U32(idx1, 0x10);
        U32(idx1, offsets[k]);
        U32(idx1, static_cast<std::uint32_t>(frames[k].size()));
      }
      body += Chunk("idx1", idx1);
    }
    QByteArray file = "RIFF";
    U32(file, static_cast<std::uint32_t>(4 + body.size()));
    file += "AVI ";
    return file + body;
  }

  bool Write(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(Build()) >= 0;
  }

  static void U16(QByteArray& b, std::uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  }
  static void U32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char(v >> (8 * i) & 0xFF);
  }
  static void U64(QByteArray& b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b += char(v >> (8 * i) & 0xFF);
  }
  static void Put64(QByteArray& b, int at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = char(v >> (8 * i) & 0xFF);
  }
  static QByteArray Chunk(const char* id, const QByteArray& data) {
    QByteArray c(id, 4);
    U32(c, static_cast<std::uint32_t>(data.size()));
    c += data;
    if (data.size() & 1) c += char(0);
    return c;
  }
  static QByteArray List(const char* type, const QByteArray& data) {
    return Chunk("LIST", QByteArray(type, 4) + data);
  }
};

}  // namespace mlb::test
