#include "video/UnitHdr.h"

#include <algorithm>
#include <cmath>

namespace mlb {

namespace {

// The screen's white: diffuse white of HDR video (cd/m²).
constexpr double kWhite = 100;
// HLG's reference display (BT.2100): nominal peak and system gamma.
constexpr double kHlgPeak = 1000;
constexpr double kHlgGamma = 1.2;
// Highlights above this share of white are rolled off towards white.
constexpr float kKnee = 0.75f;
constexpr int kSrgbSteps = 4096;

// PQ (SMPTE ST 2084): signal 0..1 -> cd/m².
double PqToNits(double e) {
  constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096,
                   c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
  const double p = std::pow(std::clamp(e, 0.0, 1.0), 1 / m2);
  return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// HLG (BT.2100): signal 0..1 -> scene light 0..1.
double HlgToScene(double e) {
  constexpr double a = 0.17883277, b = 1 - 4 * a, c = 0.55991073;
  e = std::clamp(e, 0.0, 1.0);
  return e <= 0.5 ? e * e / 3 : (std::exp((e - c) / a) + b) / 12;
}

// Rolls values above the knee off towards 1, smoothly (slope 1 at the knee).
float Roll(float x) {
  return x <= kKnee ? x : kKnee + (1 - kKnee) * (1 - std::exp(-(x - kKnee) / (1 - kKnee)));
}

}  // namespace

THdrToSdr::THdrToSdr(THdrTransfer transfer) : transfer_(transfer) {
  linear_.resize(65536);
  for (int i = 0; i < 65536; ++i) {
    const double e = i / 65535.0;
    // HLG: the reference display's light (OOTF: 1000 cd/m², gamma 1.2),
    // channel by channel as the common converters apply it (the luminance
    // form of BT.2100 leaves their pictures' colours paler).
    linear_[static_cast<std::size_t>(i)] = static_cast<float>(
        transfer == htHlg ? kHlgPeak / kWhite * std::pow(HlgToScene(e), kHlgGamma)
                          : PqToNits(e) / kWhite);
  }
  srgb_.resize(kSrgbSteps + 1);
  for (int i = 0; i <= kSrgbSteps; ++i) {
    const double l = static_cast<double>(i) / kSrgbSteps;
    const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    srgb_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(v * 255));
  }
}

void THdrToSdr::Line(const std::uint16_t* rgb, std::uint32_t* out, int width) const {
  for (int x = 0; x < width; ++x, rgb += 3) {
    float r = linear_[rgb[0]], g = linear_[rgb[1]], b = linear_[rgb[2]];
    // BT.2020 to BT.709 primaries (linear light); colours outside BT.709
    // are clipped.
    float R = std::max(0.f, 1.6605f * r - 0.5876f * g - 0.0728f * b);
    float G = std::max(0.f, -0.1246f * r + 1.1329f * g - 0.0083f * b);
    float B = std::max(0.f, -0.0182f * r - 0.1006f * g + 1.1187f * b);
    // Highlights rolled off by the brightest channel: the hue stays.
    const float m = std::max({R, G, B});
    if (m > kKnee) {
      const float s = Roll(m) / m;
      R *= s, G *= s, B *= s;
    }
    const auto encode = [&](float v) {
      return srgb_[static_cast<std::size_t>(std::min(v, 1.f) * kSrgbSteps + 0.5f)];
    };
    out[x] = 0xff000000u | (std::uint32_t{encode(R)} << 16) | (std::uint32_t{encode(G)} << 8) |
             encode(B);
  }
}

}  // namespace mlb
