// The material of the object drawn, uploaded by name per draw
// (app/world/MaterialUpload.h): the red channels of diffuse and ambient
// carry the fall speed's tint.
uniform vec4 mDiffuse;
uniform vec4 mSpecular;
uniform vec4 mAmbient;
uniform float mShininess;
