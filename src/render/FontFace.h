// FontFace: one font file opened with FreeType, which rasterises it into
// glyph sheets at any pixel size (render/GlyphSheet.h). Owns the FreeType
// library instance and the face; both go with the object.
#pragma once

#include <memory>
#include <string>

#include "render/GlyphSheet.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace quorvel::render {

class FontFace {
public:
    // The face in the file, or nothing with the reason in `problem`.
    static std::unique_ptr<FontFace> open(const std::string& path, std::string& problem);
    ~FontFace();

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Every glyph the sheet holds, hinted and anti-aliased at an em of
    // `pixelSize` pixels (at least 1), with its outline (GlyphSheet.h),
    // packed in rows: each glyph's box with the outline's margin around it,
    // and a blank texel between neighbours.
    GlyphSheet rasterise(int pixelSize) const;

    const std::string& family() const { return family_; }

private:
    FontFace() = default;
    FT_LibraryRec_* library_ = nullptr;  // owned
    FT_FaceRec_* face_ = nullptr;        // owned, of library_
    std::string family_;
};

}  // namespace quorvel::render
