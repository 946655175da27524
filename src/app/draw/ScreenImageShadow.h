// The dark shadow under a phase image (the home title, "GAME OVER",
// "Touchdown", "Press Enter to land", the flat-spin warning). The images
// are added to the scene, and adding only brightens: over the bright Earth
// or the sun their letters washed out. Each image has a shadow image beside
// it (Models/<name>Shadow.png, made with it by tools/generate_assets.py:
// black, its alpha a soft cloud around the letters that fades to nothing
// at the strip's edges), blended over the scene on the same quad right
// before the image is added, so the letters always stand on the dark.
//
// Drawn only while the image is added (transparency on): drawn opaque, an
// image already brings its own black. The shadows belong to the resource
// cache, like every image.
#pragma once

namespace quorvel::render {
class ShaderProgram;
class Texture;
}  // namespace quorvel::render

namespace quorvel::scene {
class Altimeter;
}

namespace quorvel::app {

// The shadow image files, for decoding ahead with the others.
extern const char* const kScreenImageShadowFiles[5];

// Takes the shadows from the resource cache and pairs them with the phase
// images of the game state: world setup, after the images.
void prepareScreenImageShadows();
// Forgets them: teardown.
void forgetScreenImageShadows();

// Blends the shadow of `image` over the picture on `quad` with `program`
// (the texture program, in use, with the gauge's camera), unless the image
// is drawn opaque or has none. Leaves the shadow bound on the screen
// image's unit.
void drawScreenImageShadow(const render::ShaderProgram& program, const render::Texture* image,
                           scene::Altimeter& quad);

}  // namespace quorvel::app
