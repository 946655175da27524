// TextureUnits: what the game has bound on each texture unit of the GL
// thread's context (texture and sampler), kept here so that a bind that
// changes nothing costs no GL call and drawing never asks GL what is bound.
//
// The filters the player chooses with F4/F5 live in sampler objects, one
// per combination of the two modes (TextureFilters.h), made on first use:
// switching a mode binds another sampler where the next texture is bound,
// and no texture's own parameters are written again.
//
// Everything that binds a texture or a sampler on a unit does it through
// these calls, on the unit TextureSlots.h gives its use: GL is then told
// only what changes, and nothing is bound behind the record. The record is
// per thread, as each thread of the game has its own context (the frame's;
// the Earth worker's upload context). Whoever deletes a texture forgets it
// here (forgetTexture), as GL unbinds it.
#pragma once

#include <GL/glew.h>

#include "render/DisplayOptions.h"
#include "render/TextureSlots.h"

namespace quorvel::render {

// The units the record covers: every unit of the table.
constexpr int kTrackedTextureUnits = kTextureUnitCount;

// Puts texture on unit's target (2D unless said) unless it is there:
// glActiveTexture and glBindTexture, or nothing; which unit is active
// afterwards is not said. A unit outside the record is always bound. A
// texture keeps the target it was made for, so its name alone says what
// the unit holds.
void bindTextureOnUnit(int unit, GLuint texture, GLenum target = GL_TEXTURE_2D);
// For calls that act on the active unit's texture (uploads, parameters,
// reading it back): makes unit the active one, whatever it was, and puts
// texture there unless it is there.
void bindTextureForWriting(int unit, GLuint texture, GLenum target = GL_TEXTURE_2D);
// Puts the sampler on unit unless it is there (0: the texture's own filters).
void bindSamplerOnUnit(int unit, GLuint sampler);
// The sampler of the player's modes; 0 for a mode outside its enumerators.
GLuint samplerFor(SamplingMode sampling, MipMapMode mipMapping);
// Forgets a deleted texture wherever it was bound (GL has unbound it).
void forgetTexture(GLuint texture);
// Forgets every binding: for a new context, or after something outside the
// game changed the bindings (a test's own GL calls).
void forgetTextureUnits();
// Deletes the sampler objects and forgets every binding (world resources
// released; the context still lives).
void releaseSamplers();

}  // namespace quorvel::render
