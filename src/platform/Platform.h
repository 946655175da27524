// The game's window, input and clock, in the shape of the classic windowing
// interface the game was written against: keys are asked for by the legacy
// key codes of the game's key map (printable keys by their upper-case ASCII
// code, Esc 257, F1 258 ..., Enter 294), the mouse wheel is an integer
// position that can be read and reset, and swapping the buffers is also the
// moment pending input events are processed.
//
// Every call goes to the current Backend: the GLFW one in the game, a
// scripted one in tests, where keys, mouse, wheel and clock are set frame by
// frame. The free functions below are the window's and the clock's; the
// devices (keys, mouse, wheel, pad) are read once a frame by a FrameSource
// into the frame's record (FrameInput.h), and the game reads only that. No
// other folder includes GLFW.
#pragma once

#include <utility>
#include <vector>

namespace quorvel::platform {

enum class WindowMode { FullScreen, Windowed, Hidden };

// One gamepad's state in the standard layout (Xbox names): the axes run
// from -1 to 1 (triggers rest at -1), the buttons are held or not.
struct GamepadState {
    enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kAxisCount };
    enum Button {
        South, East, West, North, LeftBumper, RightBumper, Back, Start, Guide,
        LeftThumb, RightThumb, DpadUp, DpadRight, DpadDown, DpadLeft, kButtonCount
    };
    bool connected = false;
    float axes[kAxisCount] = {0, 0, 0, 0, -1, -1};
    bool buttons[kButtonCount] = {};
};

// A second GL context that shares the window's textures and buffers, for a
// worker thread to upload into while the GL thread draws. makeCurrent()
// binds it to the calling thread, release() unbinds it again; one thread at
// a time, and released before the window goes.
class UploadContext {
public:
    virtual ~UploadContext() = default;
    virtual void makeCurrent() = 0;
    virtual void release() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool init() = 0;
    virtual void terminate() = 0;
    // Width and height of the primary monitor's current video mode.
    virtual bool primaryVideoMode(int& width, int& height) = 0;
    // GL's largest viewport (GL_MAX_VIEWPORT_DIMS), asked of a context that
    // exists only for the question; false when none can be had. Works after
    // init() and before openWindow().
    virtual bool maxViewportSize(int& width, int& height) { (void)width, (void)height; return false; }
    // Opens the window with a compatibility-profile context (shaders and the
    // fixed-function calls) and a depth buffer, and makes it current.
    virtual bool openWindow(int width, int height, WindowMode mode) = 0;
    virtual void setWindowTitle(const char* title) = 0;
    virtual bool windowOpened() = 0;
    // The size as of the last event processing (opening, a swap,
    // pollEvents): one size for the whole of a pass, whatever the window
    // does meanwhile.
    virtual void windowSize(int& width, int& height) = 0;
    virtual void swapBuffers() = 0;  // also processes pending events
    // Processes pending events without a swap, for a wait between frames
    // that must still hear Escape and the window's close button.
    virtual void pollEvents() {}
    virtual void swapInterval(int interval) = 0;
    virtual void* procAddress(const char* name) = 0;

    // With sticky keys, a key released since the last poll reads pressed once.
    virtual bool keyPressed(int legacyKey) = 0;
    virtual void enableStickyKeys() = 0;
    virtual void hideAndLockCursor() = 0;
    virtual void mousePosition(int& x, int& y) = 0;
    virtual void setMousePosition(int x, int y) = 0;
    virtual int mouseWheel() = 0;
    virtual void setMouseWheel(int position) = 0;

    virtual double time() = 0;  // seconds since init

    // The first connected gamepad, read at the last event poll; a state
    // with connected false when there is none.
    virtual GamepadState gamepad() { return {}; }

    // Full screen on the primary monitor at its current video mode, or back
    // to a decorated window at the size and place it had. The new size shows
    // in windowSize once the window system has done it.
    virtual bool fullScreen() { return false; }
    virtual void setFullScreen(bool) {}
    // A new size: in full screen the monitor's video mode of that size, in
    // a window its client area. Shows in windowSize like setFullScreen's.
    virtual void resizeWindow(int width, int height) { (void)width, (void)height; }
    // The sizes (pixels) the primary monitor's video modes offer, each once.
    virtual std::vector<std::pair<int, int>> videoModeSizes() { return {}; }

    // The upload context, made on first use (on the GL thread, once the
    // window is open) and owned by the backend until terminate(); null when
    // there is no window or the system gives no second context.
    virtual UploadContext* uploadContext() { return nullptr; }
};

// The backend every call below goes to. Not owned; the GLFW backend is the
// default.
Backend& backend();
void setBackend(Backend* replacement);

inline bool init() { return backend().init(); }
inline void terminate() { backend().terminate(); }
inline bool maxViewportSize(int& w, int& h) { return backend().maxViewportSize(w, h); }
inline bool openWindow(int w, int h, WindowMode mode = WindowMode::FullScreen) {
    return backend().openWindow(w, h, mode);
}
inline void setWindowTitle(const char* title) { backend().setWindowTitle(title); }
inline bool windowOpened() { return backend().windowOpened(); }
inline void getWindowSize(int& w, int& h) { backend().windowSize(w, h); }
inline void swapBuffers() { backend().swapBuffers(); }
inline void swapInterval(int interval) { backend().swapInterval(interval); }
inline void* getProcAddress(const char* name) { return backend().procAddress(name); }
inline void enableStickyKeys() { backend().enableStickyKeys(); }
// The cursor goes to window pixel (x, y), then is hidden and locked there (the
// camera's first frame sees no movement). The game reads the mouse, keys,
// wheel and pad only through its frames (FrameInputBackend.h).
inline void hideAndLockCursorAt(int x, int y) {
    backend().setMousePosition(x, y);
    backend().hideAndLockCursor();
}
inline double getTime() { return backend().time(); }
inline bool isFullScreen() { return backend().fullScreen(); }
inline void setFullScreen(bool on) { backend().setFullScreen(on); }
inline void resizeWindow(int w, int h) { backend().resizeWindow(w, h); }
inline std::vector<std::pair<int, int>> videoModeSizes() { return backend().videoModeSizes(); }
inline UploadContext* uploadContext() { return backend().uploadContext(); }

}  // namespace quorvel::platform
