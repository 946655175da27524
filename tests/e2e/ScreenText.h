// Reading a line of the game's own text off the screen at the place its
// layout gives it: the game's font, rasterised at the line's size as the
// game rasterises it, says which pixels the glyphs cover whole; on the
// screen those must show the line's colour. Over a scene that happens to be
// bright the share of them that do stays low, so a line reads as drawn only
// when it is (an edge or outline around the glyphs does not matter).
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/draw/StatusLayout.h"
#include "app/draw/TextOverlay.h"
#include "render/FontFace.h"
#include "render/FontFile.h"
#include "support/Process.h"

namespace quorvel::testing {

// Of the pixels the line's glyphs cover whole, the share of the colour.
inline double lineShown(const Screenshot& shot, const app::PlacedLine& line, const Rgb& colour, int tolerance = 40) {
    static std::unique_ptr<render::FontFace> font = [] {
        std::string problem;
        const std::optional<std::string> file = render::findHudFontFile();
        return file ? render::FontFace::open(*file, problem) : nullptr;
    }();
    static std::map<int, render::GlyphSheet> sheets;
    if (!font) return 0;
    const int pixels = app::hudTextPixels(line.hudScale);
    auto sheet = sheets.find(pixels);
    if (sheet == sheets.end()) sheet = sheets.emplace(pixels, font->rasterise(pixels)).first;
    std::vector<render::GlyphQuad> quads;
    render::layoutLine(sheet->second, line.text, static_cast<int>(std::lround(line.x)),
                       static_cast<int>(std::lround(line.y)), quads);
    int solid = 0, matching = 0;
    for (const render::GlyphQuad& q : quads)
        for (int j = 0; j < q.height; ++j)
            for (int i = 0; i < q.width; ++i) {
                const std::uint8_t cover =
                    sheet->second.coverage[static_cast<size_t>(q.atlasY + j) * sheet->second.width + q.atlasX + i];
                const int x = q.x + i, y = shot.height - q.y - q.height + j;  // rows from the top
                if (cover < 250 || x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                ++solid;
                matching += near(shot.at(x, y), colour, tolerance) ? 1 : 0;
            }
    return solid ? static_cast<double>(matching) / solid : 0;
}

inline const app::TextMeasure& gameTextWidth() {
    static const app::TextMeasure measure = [](const std::string& text, float scale) {
        return app::textWidth(text, scale);
    };
    return measure;
}

}  // namespace quorvel::testing
