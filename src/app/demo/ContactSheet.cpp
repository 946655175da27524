/*
 * Builds a captioned grid of thumbnails in plain memory and moves RGB images to and from PNG
 * files. The sheet is laid out first, then each picture is averaged down by the shrinking step,
 * copied into its cell row by row and captioned with bitmap glyphs. The PNG functions convert
 * between the top-down RGB rows used here and FreeImage's bottom-up rows, and each releases what
 * it allocates before it returns.
 */
#include "app/demo/ContactSheet.h"

#include <FreeImage.h>

#include <algorithm>

#include "app/draw/CaptionFont.h"
#include "platform/SaveFile.h"

namespace quorvel::app {

namespace {
constexpr int kMargin = 8;        // pixels around and between thumbnails
constexpr int kCaptionScale = 2;  // font pixels are 2x2
// The 8 extra pixels are shared out when the caption is drawn: it starts 4 below the thumbnail,
// which leaves 4 under the text.
constexpr int kCaptionHeight = kGlyphHeight * kCaptionScale + 8;
constexpr std::uint8_t kBackground = 24;
constexpr std::uint8_t kCaptionColour[3] = {235, 235, 235};
}  // namespace

// Each target pixel averages a box of source pixels whose edges come from integer division, so
// neighbouring boxes meet without gap or overlap when shrinking. From 10 columns to 4 the boxes
// are 0-1, 2-4, 5-6 and 7-9. When enlarging, the max keeps each box at least one pixel wide. An
// empty source gives a black image of the requested size.
RgbImage shrink(const RgbImage& source, int width, int height) {
    RgbImage out(width, height);
    if (source.width <= 0 || source.height <= 0) return out;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * source.height / height, y1 = std::max(y0 + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.width / width, x1 = std::max(x0 + 1, (x + 1) * source.width / width);
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int sy = y0; sy < y1 && sy < source.height; ++sy)
                for (int sx = x0; sx < x1 && sx < source.width; ++sx, ++count)
                    for (int c = 0; c < 3; ++c) sum[c] += source.at(sx, sy)[c];
            for (int c = 0; c < 3; ++c) out.at(x, y)[c] = static_cast<std::uint8_t>(count ? sum[c] / count : 0);
        }
    }
    return out;
}

void drawCaption(RgbImage& image, int x, int y, const std::string& text, int scale, const std::uint8_t rgb[3]) {
    const int advance = (kGlyphWidth + 1) * scale;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* rows = glyphRows(text[i]);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column) {
                // Bit 0x10 is the leftmost column and the mask moves right with it. Clear bits are
                // skipped, so the background shows through between strokes.
                if (!(rows[row] & (0x10 >> column))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + static_cast<int>(i) * advance + column * scale + dx;
                        const int py = y + row * scale + dy;
                        // at() does no bounds check, so clipping must happen here, pixel by pixel.
                        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                        std::copy(rgb, rgb + 3, image.at(px, py));
                    }
            }
    }
}

RgbImage composeContactSheet(const std::vector<CaptionedPicture>& pictures, int thumbWidth, int columns) {
    // 16:9 is only the fallback for an empty list or an empty first picture. Otherwise the first
    // picture sets the shape for all: 1280x720 at width 320 gives 180, and pictures of another
    // shape are stretched to fit.
    int thumbHeight = thumbWidth * 9 / 16;
    if (!pictures.empty() && pictures[0].image.width > 0)
        thumbHeight = thumbWidth * pictures[0].image.height / pictures[0].image.width;
    const int count = static_cast<int>(pictures.size());
    const int used = std::max(1, std::min(columns, count));
    // Rounds up, so 7 pictures in 3 columns take 3 rows. columns is a divisor here and below and
    // must be at least 1.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellHeight = thumbHeight + kCaptionHeight;
    // With 3 columns of 320 the width is 8 + 3 * 328 = 992. The max of 1 above keeps room for one
    // cell even with no pictures.
    RgbImage sheet(kMargin + used * (thumbWidth + kMargin), kMargin + rows * (cellHeight + kMargin), kBackground);
    for (int i = 0; i < count; ++i) {
        const int left = kMargin + (i % columns) * (thumbWidth + kMargin);
        const int top = kMargin + (i / columns) * (cellHeight + kMargin);
        const RgbImage thumb = shrink(pictures[i].image, thumbWidth, thumbHeight);
        for (int y = 0; y < thumbHeight; ++y)
            std::copy(thumb.at(0, y), thumb.at(0, y) + thumbWidth * 3, sheet.at(left, top + y));
        drawCaption(sheet, left, top + thumbHeight + 4, pictures[i].caption, kCaptionScale, kCaptionColour);
    }
    return sheet;
}

bool writePng(const RgbImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    FreeImage_Initialise(TRUE);
    FIBITMAP* bitmap = FreeImage_Allocate(image.width, image.height, 24);  // owned here; unloaded below
    if (!bitmap) return false;
    for (int y = 0; y < image.height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap, image.height - 1 - y);  // FreeImage rows run bottom-up
        for (int x = 0; x < image.width; ++x) {
            line[x * 3 + FI_RGBA_RED] = image.at(x, y)[0];
            line[x * 3 + FI_RGBA_GREEN] = image.at(x, y)[1];
            line[x * 3 + FI_RGBA_BLUE] = image.at(x, y)[2];
        }
    }
    // Encoded in memory and written by the game's own save, which checks
    // every write: FreeImage's file writer does not notice a full disk.
    FIMEMORY* memory = FreeImage_OpenMemory();  // owned here; closed below
    // The encoded bytes live in the memory stream, so the bitmap can be released right after this,
    // whether or not encoding worked.
    bool saved = memory && FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, PNG_DEFAULT) == TRUE;
    FreeImage_Unload(bitmap);
    BYTE* bytes = nullptr;
    DWORD size = 0;
    // The acquired pointer belongs to the stream and is valid only while it is open, so the bytes
    // are copied and saved before the stream is closed.
    if (saved && FreeImage_AcquireMemory(memory, &bytes, &size))
        saved = platform::saveFileAtomically(path, std::string(reinterpret_cast<const char*>(bytes), size)).saved;
    else
        saved = false;
    if (memory) FreeImage_CloseMemory(memory);
    return saved;
}

bool readPng(const std::string& path, RgbImage& image) {
    FreeImage_Initialise(TRUE);
    if (FreeImage_GetFileType(path.c_str(), 0) != FIF_PNG) return false;
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT);  // owned here
    if (!loaded) return false;
    // The conversion makes a separate bitmap, so the loaded one can go at once. It brings palette,
    // grey and alpha pictures to the three bytes per pixel that the loop below relies on.
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(loaded);  // owned here
    FreeImage_Unload(loaded);
    if (!rgb) return false;
    // The caller's image is replaced only from here on; the failures above leave it untouched.
    image = RgbImage(static_cast<int>(FreeImage_GetWidth(rgb)), static_cast<int>(FreeImage_GetHeight(rgb)));
    for (int y = 0; y < image.height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(rgb, image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            image.at(x, y)[0] = line[x * 3 + FI_RGBA_RED];
            image.at(x, y)[1] = line[x * 3 + FI_RGBA_GREEN];
            image.at(x, y)[2] = line[x * 3 + FI_RGBA_BLUE];
        }
    }
    FreeImage_Unload(rgb);
    return true;
}

}  // namespace quorvel::app
