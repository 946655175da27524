// The ghost: the best jump's astronaut, drawn where that jump was when it
// passed the altitude the player is at now, so the player races it.
//
// It is the astronaut's own mesh at the track's place and turn, posed at the
// track's animation time, lit in the ghost's pale blue (kGhostColour, the
// colour of its marker and gap line too, the same at every fall speed) so
// it is told from the player's astronaut at a glance, and blended at a
// fixed opacity over what is already drawn: about half, which keeps it a
// ghost and still reads over the Earth. It comes after the opaque world and
// the sky, tests depth but writes none (it hides nothing drawn after it),
// and costs one draw call; with culling on (F8) it is culled as the
// astronaut is, by the astronaut's box at its place, and then costs none
// (its marker shows where it is). It is only drawn: no body, no contact, no
// flare, no sound.
#pragma once

#include "app/data/GhostTrack.h"

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::app {

struct GameState;

// The opacity the ghost is blended at.
constexpr float kGhostOpacity = 0.55f;

// Draws the ghost at point with the animation program, which is current and
// has the light, the camera and the astronaut's texture uploaded (the
// astronaut has just been drawn with it); the ghost's colours replace the
// astronaut's, which the astronaut uploads again at its next draw.
void drawGhost(GameState& state, const render::ShaderProgram& animationProgram, const TrackPoint& point);

}  // namespace quorvel::app
