// Preparing the Earth's medium and high levels off the frame path.
//
// The two finer levels carry the biggest files of the game (a 4096x2048
// image and a 1.3 MB model), and the switch (EarthDetail.h) needs them only
// once the progress passes 100 and 200. So setup leaves their contents out,
// but allocates the two images' textures (43 MB for the high one with its
// mip-maps): the driver allocates and clears a texture whole, and no frame
// should wait for that. When the jump starts, one worker thread (at a lower
// priority than the frame loop) reads the two model files and decodes the
// two images and makes their mip-map chains, medium first. The worker also
// fills the textures, through a second context that shares the window's
// objects, and waits on a fence for its uploads to be done before it hands
// a texture over. On a software rasterizer, whose texture calls hold one
// lock for every context, it uploads in bands with a pause after each, so
// the frame's own texture calls never wait long. Each frame then takes a
// slice of the rest: a model's buffers in one go (well under a frame's
// worth), or, where the system gives no second context, an image a band of
// rows within a small byte budget. The second context is made during setup
// too, since making one takes about as long as two frames. Both levels are
// in the resource cache long before they are needed at any fall speed, and
// stay there for the next round. If the switch comes first all the same (a
// test or a frame long enough to jump ahead), it completes the level at once.
//
// The worker is owned by the preparation, which stops and joins it at
// stopEarthPreparation() and at the latest when the process ends, before
// exit() destroys what setup made (the model importer's own statics among
// them: the worker reads with those).
//
// An image or model that cannot be used ends the game as it would at
// start-up, with the same messages, when its level is completed.
#pragma once

#include "scene/SceneClasses.h"

namespace quorvel::app {

struct GameState;

// Bytes of image rows uploaded per frame when the GL thread uploads the
// images itself (no second context): a few milliseconds on llvmpipe.
constexpr unsigned long kEarthUploadBytesPerFrame = 2ul << 20;

// Setup's side of the levels, unless both are held already (GL thread).
// begin makes the second context the worker uploads through and starts
// allocating the images' textures on it, on a thread of its own; finish
// waits for that (or allocates them on the GL thread when there is no
// second context), so that no frame allocates them.
void beginEarthAllocation(const GameState& g);
void finishEarthAllocation(const GameState& g);
// Starts the worker for what the cache does not hold yet; does nothing
// once it has been started (until stopEarthPreparation) or when nothing is
// left to do.
void startEarthPreparation(const GameState& g);
// One frame's share of the GL work (GL thread).
void advanceEarthPreparation(GameState& g);
// Makes sure the level's model and image are in the resource cache now,
// waiting for the worker and uploading what is left (GL thread).
void completeEarthLevel(GameState& g, scene::EarthDetail detail);
// True when both levels are in the cache.
bool earthLevelsPrepared(const GameState& g);
// True while a worker is started and not joined yet.
bool earthPreparationRunning();
// Stops the worker at its next step, joins it and drops whatever was not
// uploaded yet, the textures allocated ahead too.
void stopEarthPreparation();

}  // namespace quorvel::app
