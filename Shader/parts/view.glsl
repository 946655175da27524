// The camera and the light, one std140 block every program shares
// (render/SharedUniforms.h writes it; the layout is its ViewRecord).
layout(std140) uniform View {
    mat4 viewMatrix;
    mat4 projectionMatrix;
    vec3 eyePosition;  // the eye in world space
    vec3 sDiffuse;
    vec3 sSpecular;
    vec3 sAmbient;
    vec3 lightpos;     // the direction the light shines from, in world space
};
