// The options screen in the running game: O (or the gamepad's North button)
// opens it on the home screen or while paused; while it is open it has the
// keyboard to itself (the frame's controls read every action as up, so
// nothing it is given also steers, starts or quits), every change is applied
// at once, and closing it (Esc or O, the pad's East button) saves what the
// player changed to the settings file. Esc here closes the screen and never
// quits.
#pragma once

namespace quorvel::app {

class Controls;
struct FramePicture;
struct GameState;

// Once per pass, after the player frame and before any other rule reads
// keys; leaves the controls captured while the screen is open.
void optionsScreenPass(GameState& state, Controls& controls);

// Draws the screen over everything else while it is open, clear of the
// HUD's lines the picture shows, the altitude read-out and the gauge.
void drawOptionsScreen(const GameState& state, const FramePicture& picture);

bool optionsScreenOpen();

// At the end of the run: a screen still open (the window was closed under
// it) saves as closing it would.
void closeOptionsScreen();

}  // namespace quorvel::app
