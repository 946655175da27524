// Matte program, fragment stage: the texel under the face's light, clamped
// to [0, 1] per channel, with the texel's own alpha (the flare is blended
// with it). No highlight: the program is used only for materials whose
// specular colour is black, where the texture program adds nothing.
#version 330

flat in vec3 light;
in vec2 texCoord;

uniform sampler2D colorTexture;

out vec4 fragColor;

void main() {
    vec4 texel = texture(colorTexture, texCoord);
    fragColor = vec4(clamp(texel.rgb * light, 0.0, 1.0), texel.a);
}
