// The game's one text path: every line on the screen (the statistics line,
// the option lines, the altitude read-out, and any later screen's lines) is
// drawn here in Liberation Sans, which has Helvetica's metrics, at 18 pixels
// times the HUD scale, rasterised by FreeType for that size (crisp at every
// scale, render/FontFace.h). At scale 1 the text keeps the size and places of
// the 18-pixel Helvetica the game has always shown. Every glyph is drawn on
// a dark outline of its own (1 pixel at 18 px, wider with the scale), so a
// line reads over the sun, the bright Earth and the astronaut as over black
// space; the outline grows outward and moves no line.
//
// drawText queues the line; the overlay pass draws everything queued in the
// frame at its end, in one buffer and one draw per size (render/TextBatch.h),
// on top of the picture. Code that draws text outside the main loop's passes
// calls drawQueuedText itself before the buffers are swapped.
#pragma once

#include <optional>
#include <string>

namespace quorvel::render {
struct TextDrawFigures;
}

namespace quorvel::app {

struct TextColour {
    float r, g, b;
};

constexpr TextColour kHudGrey{0.5f, 0.5f, 0.5f};

// The text's size at HUD scale 1 (pixels to the em).
constexpr int kHudTextPixels = 18;

// The em in whole pixels at a HUD scale.
int hudTextPixels(float hudScale);

// Makes the text's batch (its GL objects) unless it exists, and the glyph
// sheet of the HUD scale unless it exists: world setup, and wherever the
// HUD scale changes, so that a draw makes nothing.
void prepareText(float hudScale);

// Queues text with its baseline starting at window pixel (x, y) from the
// lower-left corner (rounded to whole pixels), at the HUD scale of the game
// state or at the one given. Text shows over everything drawn in the frame.
// Nothing before prepareText.
void drawText(const std::string& text, double x, double y, TextColour colour);
void drawText(const std::string& text, double x, double y, TextColour colour, float hudScale);

// Width in pixels of the text in the same font, at the game state's HUD
// scale or at the one given. Needs no GL.
int textWidth(const std::string& text);
int textWidth(const std::string& text, float hudScale);

// A rectangle of window pixels from the lower-left corner (the right and
// top edges excluded).
struct TextBox {
    double x0, y0, x1, y1;
};

// The box a line queued at (x, y) stands in, at the game state's HUD scale
// or at the one given: its width from the pen, from the font's descent
// below the baseline to its ascent above. Needs no GL.
TextBox lineBox(const std::string& text, double x, double y);
TextBox lineBox(const std::string& text, double x, double y, float hudScale);
// The smallest box holding both.
TextBox unite(const TextBox& a, const TextBox& b);

// A translucent dark panel behind a block of lines (the union of their
// boxes), a third of an em wider on every side, 65 % black like the options
// screen's: queued with the frame's text and drawn in its first draw, under
// every line and over everything else. The outline already keeps a line
// readable; a panel quiets a busy picture behind a block that is read at
// length.
void drawPanelBehind(const TextBox& block);
void drawPanelBehind(const TextBox& block, float hudScale);
// The same panel over exactly this box (a layout that has its margins).
void drawPanel(const TextBox& box);

// Finds and opens the font, or ends the start-up with a message naming
// what is missing. Called once at start; drawText and textWidth call it too
// when nothing has.
void openHudFont();
// The same with the file already looked for: nothing is a start-up failure.
void openHudFontFile(const std::optional<std::string>& file);

// Draws and forgets the text queued since the last call, over the picture
// (render::TextBatch::draw says which GL state it leaves).
void drawQueuedText();
// What the last drawQueuedText cost.
const render::TextDrawFigures& lastTextDraw();

// Frees the text's GL objects (program, buffers, atlases); after the last
// world's teardown, while the context lives. The next text makes them again.
void releaseTextResources();

}  // namespace quorvel::app
