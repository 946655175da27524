// The draw half of a pass, in the order the main loop runs it, once every
// rule of the pass has run: the passes read the game record and the frame's
// picture and change no rule's state (the render pass counts the objects
// it draws for the statistics line).
#pragma once

namespace quorvel::app {

struct FramePicture;

// Clears the window to the sky's blue, depth included, before anything is
// drawn.
void clearFrame();
// The 3D scene: world objects, sky box, astronaut, the ghost, lens flare,
// particles.
void renderPass(const FramePicture& picture);
// The gauge, the phase images, the HUD's lines, the altitude read-out and
// the end screen's lines; last, all the text queued in the frame
// (app/draw/TextOverlay.h).
void overlayPass(const FramePicture& picture);

}  // namespace quorvel::app
