// One line of on-screen text in the GLUT 18-pixel Helvetica bitmap font.
#pragma once

#include <string>

namespace quorvel::app {

struct TextColour {
    float r, g, b;
};

constexpr TextColour kHudGrey{0.5f, 0.5f, 0.5f};

// Draws text with its baseline starting at window pixel (x, y) from the
// lower-left corner, with no shader program and without lighting. The raster
// position's window depth is 0, so nothing drawn later with depth testing
// covers the text.
void drawText(const std::string& text, double x, double y, TextColour colour);

// Width in pixels of the text in the same font.
int textWidth(const std::string& text);

}  // namespace quorvel::app
