// Animation program, fragment stage: the texture program's own, so the
// astronaut sits in the same light as the scenery.
#version 330
#include "texture.frag"
