/*
 * Draws one black quad with fixed-function GL in window pixels, between a push and a pop of the
 * attributes and both matrices.
 */
#include "app/draw/MenuBackdrop.h"

#include <GL/glew.h>

namespace quorvel::app {

namespace {
// White behind the panel comes out at 0.35.
constexpr float kDarkening = 0.65f;  // share of black over what is behind
}  // namespace

void drawMenuBackdrop(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight) {
    // Covers the enables, colour, blend function and polygon mode changed below. The matrix stacks
    // are not part of it, hence their own push and pop.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);  // also under the wireframe switch
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, kDarkening);
    glBegin(GL_QUADS);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace quorvel::app
