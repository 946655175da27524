// Flare program, fragment stage: the element's sprite under its light, as
// the matte program's fragment stage (matte.frag) gives it. The four sprites
// sit on units 6 to 9; the slopes of the texture coordinate are taken before
// choosing one, so every sprite is filtered as its own draw would filter it.
#version 330

flat in vec3 light;
flat in int sprite;
in vec2 texCoord;

uniform sampler2D sprite6;  // big glow
uniform sampler2D sprite7;  // halo
uniform sampler2D sprite8;  // hard glow
uniform sampler2D sprite9;  // streaks

out vec4 fragColor;

void main() {
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    vec4 texel;
    if (sprite == 0)
        texel = textureGrad(sprite6, texCoord, dx, dy);
    else if (sprite == 1)
        texel = textureGrad(sprite7, texCoord, dx, dy);
    else if (sprite == 2)
        texel = textureGrad(sprite8, texCoord, dx, dy);
    else
        texel = textureGrad(sprite9, texCoord, dx, dy);
    fragColor = vec4(clamp(texel.rgb * light, 0.0, 1.0), texel.a);
}
