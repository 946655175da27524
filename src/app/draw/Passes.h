// The per-frame passes of the main loop, in the order the loop runs them.
#pragma once

namespace quorvel::app {

// Clears the window to the sky's blue, depth included, before anything is
// drawn.
void clearFrame();
// Option keys (F2..F9, P), their messages and the frame statistics.
void optionHudPass(double dt);
// The rules of one frame: sound update, steering, fall speed, flat spin,
// camera, object updates, particles, lens flare, Earth level, gauge.
void updateFrame(double dt);
// The 3D scene: world objects, sky box, astronaut, lens flare, particles.
void renderPass();
// Altitude rules, gauge, phase images and the altitude read-out; last, all
// the text queued in the frame (app/draw/TextOverlay.h).
void overlayPass(double dt);

}  // namespace quorvel::app
