#include "support/ImageKinds.h"

#include <FreeImage.h>

#include <cstdint>

namespace quorvel::testing {

namespace {

constexpr unsigned kWidth = 6, kHeight = 4;  // sides that are not powers of two

std::string encoded(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags) {
    FIMEMORY* memory = FreeImage_OpenMemory();
    std::string bytes;
    if (FreeImage_SaveToMemory(format, bitmap, memory, flags)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        bytes.assign(reinterpret_cast<char*>(data), size);
    }
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}

// A palette image whose index i is the grey (or, when coloured, the
// colour) the entry gives; pixel (x, y) holds index (x + y) % entries and
// the bottom-left one index 0... except it holds `corner`.
FIBITMAP* paletteImage(unsigned bpp, bool grey, BYTE corner) {
    FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, static_cast<int>(bpp));
    const unsigned entries = 1u << bpp;
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (unsigned i = 0; i < entries; ++i) {
        const BYTE level = static_cast<BYTE>(i * 255 / (entries - 1));
        palette[i] = grey ? RGBQUAD{level, level, level, 0} : RGBQUAD{level, static_cast<BYTE>(255 - level), 40, 0};
    }
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x) {
            BYTE index = static_cast<BYTE>((x + y) % entries);
            if (x == 0 && y == 0) index = corner;
            FreeImage_SetPixelIndex(bitmap, x, y, &index);
        }
    return bitmap;
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The colour palette image as a run-length-coded (RLE8) BMP, written by
// hand as image editors write it (FreeImage's own RLE writer leaves out
// what its reader then misses): each row as runs of (count, index), the
// second row as one run of six, each row closed by 0 0, the image by 0 1.
std::string rle8Bmp() {
    std::string pixels;
    for (unsigned y = 0; y < kHeight; ++y) {
        if (y == 1) {
            pixels += {static_cast<char>(kWidth), 7};
        } else {
            for (unsigned x = 0; x < kWidth; ++x)
                pixels += {1, static_cast<char>(x == 0 && y == 0 ? 200 : (x + y) % 256)};
        }
        pixels += {0, 0};
    }
    pixels.back() = 1;  // the last row's end is the image's end
    const std::uint32_t paletteBytes = 256 * 4, offset = 14 + 40 + paletteBytes;
    std::string bytes = "BM";
    putLittleEndian(bytes, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, offset, 4);
    putLittleEndian(bytes, 40, 4);  // the info header: size, width, height
    putLittleEndian(bytes, kWidth, 4);
    putLittleEndian(bytes, kHeight, 4);
    putLittleEndian(bytes, 1, 2);  // planes
    putLittleEndian(bytes, 8, 2);  // bits per pixel
    putLittleEndian(bytes, 1, 4);  // BI_RLE8
    putLittleEndian(bytes, static_cast<std::uint32_t>(pixels.size()), 4);
    putLittleEndian(bytes, 2835, 4), putLittleEndian(bytes, 2835, 4);  // 72 dpi
    putLittleEndian(bytes, 256, 4), putLittleEndian(bytes, 0, 4);     // colours used, important
    for (unsigned i = 0; i < 256; ++i)  // blue, green, red, 0: as paletteImage's colours
        bytes += {static_cast<char>(i), static_cast<char>(255 - i), 40, 0};
    return bytes + pixels;
}

ImageKind kind(std::string name, std::string bytes, unsigned char r, unsigned char g, unsigned char b,
               unsigned char a = 255) {
    ImageKind k;
    k.name = std::move(name);
    k.bytes = std::move(bytes);
    k.red = r, k.green = g, k.blue = b, k.alpha = a;
    k.width = kWidth, k.height = kHeight;
    return k;
}

}  // namespace

std::vector<ImageKind> imageKinds() {
    FreeImage_Initialise(TRUE);
    std::vector<ImageKind> kinds;

    // Grey and palette images; corner index 1 of 2, 5 of 16, 200 of 256.
    kinds.push_back(kind("grey-1bit.bmp", encoded(paletteImage(1, true, 1), FIF_BMP, 0), 255, 255, 255));
    kinds.push_back(kind("colour-4bit.bmp", encoded(paletteImage(4, false, 5), FIF_BMP, 0), 40, 170, 85));
    kinds.push_back(kind("grey-8bit.bmp", encoded(paletteImage(8, true, 200), FIF_BMP, 0), 200, 200, 200));
    kinds.push_back(kind("colour-8bit-rle.bmp", rle8Bmp(), 40, 55, 200));
    kinds.push_back(kind("colour-8bit.png", encoded(paletteImage(8, false, 200), FIF_PNG, 0), 40, 55, 200));
    kinds.push_back(kind("grey-8bit.png", encoded(paletteImage(8, true, 200), FIF_PNG, 0), 200, 200, 200));
    // JPEG is lossy: a flat grey picture keeps its grey.
    {
        FIBITMAP* bitmap = paletteImage(8, true, 0);
        for (unsigned y = 0; y < kHeight; ++y)
            for (unsigned x = 0; x < kWidth; ++x) {
                BYTE index = 128;
                FreeImage_SetPixelIndex(bitmap, x, y, &index);
            }
        kinds.push_back(kind("grey-8bit.jpg", encoded(bitmap, FIF_JPEG, JPEG_QUALITYSUPERB), 128, 128, 128));
    }
    // 16-bit colour (5-6-5): red 31 of 31, green 32 of 63 (32 * 255 / 63), blue 0.
    {
        FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK);
        for (unsigned y = 0; y < kHeight; ++y) {
            WORD* row = reinterpret_cast<WORD*>(FreeImage_GetScanLine(bitmap, static_cast<int>(y)));
            for (unsigned x = 0; x < kWidth; ++x) row[x] = static_cast<WORD>((31 << 11) | (32 << 5));
        }
        kinds.push_back(kind("colour-16bit.bmp", encoded(bitmap, FIF_BMP, 0), 255, 129, 0));
    }
    // 24 and 32 bits, the layouts copied without conversion.
    {
        FIBITMAP* rgb = FreeImage_Allocate(kWidth, kHeight, 24);
        FIBITMAP* rgba = FreeImage_Allocate(kWidth, kHeight, 32);
        for (unsigned y = 0; y < kHeight; ++y)
            for (unsigned x = 0; x < kWidth; ++x) {
                RGBQUAD colour{static_cast<BYTE>(10 + x), static_cast<BYTE>(20 + y), 30, 77};  // blue, green, red, alpha
                FreeImage_SetPixelColor(rgb, x, y, &colour);
                FreeImage_SetPixelColor(rgba, x, y, &colour);
            }
        kinds.push_back(kind("colour-24bit.bmp", encoded(rgb, FIF_BMP, 0), 30, 20, 10));
        kinds.push_back(kind("colour-32bit.png", encoded(rgba, FIF_PNG, 0), 30, 20, 10, 77));
    }
    // 16 bits per channel: 48-bit colour, 64-bit colour with alpha, 16-bit
    // grey. The conversion keeps each channel's high byte.
    {
        FIBITMAP* rgb16 = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
        FIBITMAP* rgba16 = FreeImage_AllocateT(FIT_RGBA16, kWidth, kHeight);
        FIBITMAP* grey16 = FreeImage_AllocateT(FIT_UINT16, kWidth, kHeight);
        for (unsigned y = 0; y < kHeight; ++y) {
            FIRGB16* rgbRow = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(rgb16, static_cast<int>(y)));
            FIRGBA16* rgbaRow = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(rgba16, static_cast<int>(y)));
            WORD* greyRow = reinterpret_cast<WORD*>(FreeImage_GetScanLine(grey16, static_cast<int>(y)));
            for (unsigned x = 0; x < kWidth; ++x) {
                rgbRow[x] = FIRGB16{0xC8FF, 0x6400, 0x1234};
                rgbaRow[x] = FIRGBA16{0xC8FF, 0x6400, 0x1234, 0x8000};
                greyRow[x] = 0x9A00;
            }
        }
        kinds.push_back(kind("colour-48bit.png", encoded(rgb16, FIF_PNG, 0), 0xC8, 0x64, 0x12));
        kinds.push_back(kind("colour-64bit.png", encoded(rgba16, FIF_PNG, 0), 0xC8, 0x64, 0x12, 0x80));
        // FreeImage's 32-bit conversion takes no 16-bit grey; such a file
        // is refused and named, as the image library cannot show it.
        kinds.push_back(kind("grey-16bit.png", encoded(grey16, FIF_PNG, 0), 0x9A, 0x9A, 0x9A));
        kinds.back().refusal = "cannot be converted to 32-bit colour";
    }
    return kinds;
}

}  // namespace quorvel::testing
