// The altimeter's two needles: quads of the gauge's class drawn over the
// dial, turned from the altitude every frame (GaugeLayout.h has the rule).
// The dial image itself carries none, so the gauge reads the real altitude.
#pragma once

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::app {

struct GameState;

// Creates both needle quads and loads the needle image.
void createGaugeNeedles(GameState& state);
// Releases what createGaugeNeedles made.
void releaseGaugeNeedles(GameState& state);
// Turns the needles to the record's altitude (the frame's update, once the
// altitude rules have run).
void turnGaugeNeedles(GameState& state);
// Draws them with the gauge's camera, which the caller has uploaded; opaque,
// over the dial.
void drawGaugeNeedles(const GameState& state, const render::ShaderProgram& program);

}  // namespace quorvel::app
