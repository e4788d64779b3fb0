// High-dynamic-range video shown on an ordinary screen: phones record 10-bit
// video with the HLG or PQ transfer and BT.2020 primaries. Its pictures are
// made linear, brought to the BT.709 primaries of the screen, their
// highlights rolled off into the screen's range (tone mapping), and encoded
// as 8-bit sRGB. Diffuse white of the video (100 cd/m²) stays white.
#pragma once

#include <cstdint>
#include <vector>

namespace mlb {

enum THdrTransfer { htNone = 0, htPq = 1, htHlg = 2 };

class THdrToSdr {
 public:
  explicit THdrToSdr(THdrTransfer transfer);
  THdrTransfer Transfer() const { return transfer_; }
  // One line of 16-bit R'G'B' (BT.2020 primaries, the HDR transfer, full
  // range 0..65535) to 32-bit 0xffRRGGBB pixels.
  void Line(const std::uint16_t* rgb, std::uint32_t* out, int width) const;

 private:
  THdrTransfer transfer_;
  std::vector<float> linear_;       // code value -> displayed light relative to white
  std::vector<std::uint8_t> srgb_;  // linear 0..1 in 4096 steps -> 8-bit sRGB
};

}  // namespace mlb
