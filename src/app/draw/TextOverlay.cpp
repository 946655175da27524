#include "app/draw/TextOverlay.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

namespace quorvel::app {

namespace {
// GLUT's fonts need glutInit once per process; the game never opens a GLUT
// window, it only borrows the bitmap fonts.
void ensureGlutReady() {
    static bool ready = false;
    if (ready) return;
    int argc = 1;
    char name[] = "quorvel";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    ready = true;
}
}  // namespace

void drawText(const std::string& text, double x, double y, TextColour colour) {
    ensureGlutReady();
    glUseProgram(0);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3f(colour.r, colour.g, colour.b);
    glWindowPos2d(x, y);
    glutBitmapString(GLUT_BITMAP_HELVETICA_18, reinterpret_cast<const unsigned char*>(text.c_str()));
    glEnable(GL_LIGHTING);
}

}  // namespace quorvel::app

namespace quorvel::app {

int textWidth(const std::string& text) {
    ensureGlutReady();
    return glutBitmapLength(GLUT_BITMAP_HELVETICA_18, reinterpret_cast<const unsigned char*>(text.c_str()));
}

}  // namespace quorvel::app
