#pragma once
// Window geometry in twips (15 to a pixel) and colours as the stored
// &H00BBGGRR values of the window designs.

namespace zarn::platform {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
constexpr int Twips(int px) { return px * kTwipsPerPixel; }

/// &H00BBGGRR → 0xRRGGBB.
constexpr unsigned long RgbFromBgr(unsigned long bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

/// The system's window-background colour (the back colour of an input box),
/// as a colour value of its own.
constexpr unsigned long kSystemWindowBackground = 0x80000005;

/// RGB(r, g, b) as the stored &H00BBGGRR value.
constexpr unsigned long Bgr(int r, int g, int b) {
  return static_cast<unsigned long>(r) | (static_cast<unsigned long>(g) << 8) |
         (static_cast<unsigned long>(b) << 16);
}

} // namespace zarn::platform
