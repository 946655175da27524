// The contact sheet: every picture of a run as a captioned thumbnail on one
// image, in the order they were taken, so one glance shows the whole jump.
// Made on the CPU from the saved pictures (no GL), with the caption font of
// CaptionFont.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::app {

// 8-bit RGB pixels, rows from the top.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    RgbImage() = default;
    RgbImage(int w, int h, std::uint8_t grey = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3, grey) {}
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

struct CaptionedPicture {
    RgbImage image;
    std::string caption;
};

// Shrinks by averaging the source pixels that fall on each target pixel.
RgbImage shrink(const RgbImage& source, int width, int height);

// Draws text with its top-left corner at (x, y), each font pixel as a
// scale x scale square; what falls outside the image is cut off.
void drawCaption(RgbImage& image, int x, int y, const std::string& text, int scale, const std::uint8_t rgb[3]);

// Thumbnails of thumbWidth pixels (height kept in proportion), in rows of
// `columns`, each with its caption underneath.
RgbImage composeContactSheet(const std::vector<CaptionedPicture>& pictures, int thumbWidth = 320, int columns = 3);

// PNG files through FreeImage, written whole or not at all
// (platform::saveFileAtomically); false when the file cannot be written or
// read.
bool writePng(const RgbImage& image, const std::string& path);
bool readPng(const std::string& path, RgbImage& image);

}  // namespace quorvel::app
