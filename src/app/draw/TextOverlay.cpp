#include "app/draw/TextOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/Console.h"
#include "render/FontFace.h"
#include "render/FontFile.h"
#include "render/TextBatch.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// The font lives as long as the process; the sheets (one per size asked
// for, at most seven HUD scales) too, since the batch's atlases are made
// from them; the batch, with its GL objects, until releaseTextResources.
std::unique_ptr<render::FontFace> font;
std::map<int, render::GlyphSheet> sheets;
std::unique_ptr<render::TextBatch> batch;
const render::TextDrawFigures noDraw;

const render::GlyphSheet& sheetFor(float hudScale) {
    if (!font) openHudFont();
    const int pixels = hudTextPixels(hudScale);
    auto found = sheets.find(pixels);
    if (found == sheets.end()) found = sheets.emplace(pixels, font->rasterise(pixels)).first;
    return found->second;
}

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

int hudTextPixels(float hudScale) {
    return std::max(1, static_cast<int>(std::lround(kHudTextPixels * hudScale)));
}

void drawText(const std::string& text, double x, double y, TextColour colour) {
    drawText(text, x, y, colour, gameState.hudScale);
}

void drawText(const std::string& text, double x, double y, TextColour colour, float hudScale) {
    const render::GlyphSheet& sheet = sheetFor(hudScale);
    if (!batch) batch = std::make_unique<render::TextBatch>();
    const render::TextRgba rgba{channel(colour.r), channel(colour.g), channel(colour.b), 255};
    batch->add(sheet, text, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), rgba);
}

int textWidth(const std::string& text) { return textWidth(text, gameState.hudScale); }

int textWidth(const std::string& text, float hudScale) { return render::lineWidth(sheetFor(hudScale), text); }

void openHudFont() {
    if (font) return;
    openHudFontFile(render::findHudFontFile());
}

void openHudFontFile(const std::optional<std::string>& file) {
    if (!file)
        platform::exitWithStartupFailure(
            "Error loading the font\nLiberation Sans (Debian package fonts-liberation) is not installed: not at " +
                render::knownHudFontPaths().front() + " and unknown to fontconfig",
            stderr);
    std::string problem;
    std::unique_ptr<render::FontFace> opened = render::FontFace::open(*file, problem);
    if (!opened) platform::exitWithStartupFailure("Error loading the font\n" + problem, stderr);
    font = std::move(opened);
}

void drawQueuedText() {
    if (!batch || batch->empty()) return;
    const GameState& g = gameState;
    batch->draw(g.windowWidth, g.windowHeight);
}

const render::TextDrawFigures& lastTextDraw() { return batch ? batch->lastDraw() : noDraw; }

void releaseTextResources() { batch.reset(); }

}  // namespace quorvel::app
