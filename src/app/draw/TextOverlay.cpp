/*
 * Turns a HUD scale into a whole pixel size, keeps one glyph sheet per size, and queues lines and
 * panels in a single batch that drawQueuedText puts on the window. Measuring and drawing share the
 * same sheets, so a layout worked out from textWidth or lineBox matches the drawn text. Sheets are
 * made on first use, but only prepareText makes the batch: before it, and again after
 * releaseTextResources, the drawing calls return without queuing. The overloads without a scale
 * read gameState.hudScale at the moment of the call.
 */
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
// Keyed by pixel size, so scales that round to the same size share a sheet. Map nodes stay put on
// insertion, so a reference from sheetFor survives later sizes being added.
std::map<int, render::GlyphSheet> sheets;
std::unique_ptr<render::TextBatch> batch;
// Has static lifetime because lastTextDraw returns a reference to it when there is no batch.
const render::TextDrawFigures noDraw;
constexpr float kPanelDarkening = 0.65f;  // share of black over what is behind a panel, as the options screen's

const render::GlyphSheet& sheetFor(float hudScale) {
    if (!font) openHudFont();
    const int pixels = hudTextPixels(hudScale);
    auto found = sheets.find(pixels);
    if (found == sheets.end()) found = sheets.emplace(pixels, font->rasterise(pixels)).first;
    return found->second;
}

// Clamps before scaling so the narrowing cast cannot wrap: 0.5 gives 127.5 and rounds to 128,
// while 1.7 gives 255.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

// Scale 1.25 gives 22.5 and rounds to 23; the floor of 1 keeps a tiny or zero scale from asking
// for an empty size.
int hudTextPixels(float hudScale) {
    return std::max(1, static_cast<int>(std::lround(kHudTextPixels * hudScale)));
}

void drawText(const std::string& text, double x, double y, TextColour colour) {
    drawText(text, x, y, colour, gameState.hudScale);
}

void prepareText(float hudScale) {
    sheetFor(hudScale);
    if (!batch) batch = std::make_unique<render::TextBatch>();
}

void drawText(const std::string& text, double x, double y, TextColour colour, float hudScale) {
    if (!batch) return;
    const render::GlyphSheet& sheet = sheetFor(hudScale);
    const render::TextRgba rgba{channel(colour.r), channel(colour.g), channel(colour.b), 255};
    batch->add(sheet, text, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), rgba);
}

int textWidth(const std::string& text) { return textWidth(text, gameState.hudScale); }

int textWidth(const std::string& text, float hudScale) { return render::lineWidth(sheetFor(hudScale), text); }

TextBox lineBox(const std::string& text, double x, double y) { return lineBox(text, x, y, gameState.hudScale); }

TextBox lineBox(const std::string& text, double x, double y, float hudScale) {
    const render::GlyphSheet& sheet = sheetFor(hudScale);
    // std::round and std::lround both round halves away from zero, so box and glyphs agree.
    const double left = std::round(x), baseline = std::round(y);  // where drawText puts it
    return {left, baseline - sheet.descent, left + render::lineWidth(sheet, text), baseline + sheet.ascent};
}

TextBox unite(const TextBox& a, const TextBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void drawPanelBehind(const TextBox& block) { drawPanelBehind(block, gameState.hudScale); }

void drawPanelBehind(const TextBox& block, float hudScale) {
    if (!batch) return;
    const render::GlyphSheet& sheet = sheetFor(hudScale);
    // At scale 1 the margin is 18 / 3 = 6 pixels; at 1.5 it is 27 / 3 = 9.
    const double margin = std::round(hudTextPixels(hudScale) / 3.0);
    const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
    batch->addPanel(sheet, px(block.x0 - margin), px(block.y0 - margin), px(block.x1 + margin), px(block.y1 + margin),
                    {0, 0, 0, channel(kPanelDarkening)});
}

void drawPanel(const TextBox& box) {
    if (!batch) return;
    const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
    batch->addPanel(sheetFor(gameState.hudScale), px(box.x0), px(box.y0), px(box.x1), px(box.y1),
                    {0, 0, 0, channel(kPanelDarkening)});
}

void openHudFont() {
    if (font) return;
    openHudFontFile(render::findHudFontFile());
}

void openHudFontFile(const std::optional<std::string>& file) {
    // The dereference of file further down relies on this exit not returning.
    if (!file)
        platform::exitWithStartupFailure(
            "Error loading the font\nLiberation Sans (Debian package fonts-liberation) is not installed: not at " +
                render::knownHudFontPaths().front() + " and unknown to fontconfig",
            stderr);
    std::string problem;
    std::unique_ptr<render::FontFace> opened = render::FontFace::open(*file, problem);
    if (!opened) platform::exitWithStartupFailure("Error loading the font\n" + problem, stderr);
    // Replaces any font already open; sheets already in the map stay as they were rasterised.
    font = std::move(opened);
}

void drawQueuedText() {
    if (!batch || batch->empty()) return;
    const GameState& g = gameState;
    batch->draw(g.windowWidth, g.windowHeight);
}

const render::TextDrawFigures& lastTextDraw() { return batch ? batch->lastDraw() : noDraw; }

// Drops anything still queued; the font and sheets stay, so measuring goes on working.
void releaseTextResources() { batch.reset(); }

}  // namespace quorvel::app
