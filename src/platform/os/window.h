#pragma once

#include <cstdint>
#include <string>

namespace glowmere::os {

struct Window;

enum class MessageType {
  Quit,     // ends the message loop; wParam carries the exit code
  Destroy,  // the window is being closed
  Paint,    // part of the window needs drawing
  KeyDown,  // a key went down; wParam is its virtual key code
  Other,
};

struct Message {
  MessageType type = MessageType::Other;
  uint64_t wParam = 0;
};

// Virtual key codes of the keys the program reads. Letter keys are their capital's code ('R');
// every other key is virtualKeyOther.
inline constexpr uint64_t virtualKeyOther = 0;
inline constexpr uint64_t virtualKeyEscape = 0x1B;
inline constexpr uint64_t virtualKeySpace = 0x20;
inline constexpr uint64_t virtualKeyHome = 0x24;
inline constexpr uint64_t virtualKeyLeft = 0x25;
inline constexpr uint64_t virtualKeyRight = 0x27;

using WindowProcedure = long (*)(Window* window, const Message& message);

struct WindowDescription {
  const char* className = "";
  const char* title = "";
  uint32_t clientWidth = 0;
  uint32_t clientHeight = 0;
  WindowProcedure procedure = nullptr;
  // Covers the whole desktop instead (the client size then follows the screen's).
  bool fullscreen = false;
};

// Creates the program's one window: resizable, with a client area of the given size, hidden until
// showWindow, and ready for an OpenGL context of the graphics layer. Returns null when no window
// can be made (no display can be reached, say), with the reason in `why` when given.
Window* createMainWindow(const WindowDescription& description, std::string* why = nullptr);
// The window createMainWindow made, or null.
Window* mainWindow();
void showWindow(Window* window);
// Destroys the window and closes the window system; safe when none was made.
void destroyMainWindow();

// Takes the next pending message, if any. A stop signal (stop_signals.h) comes first, as a quit
// carrying 128 + the signal's number; then window-system events; a posted quit is taken once none
// is left.
bool peekMessage(Message& message);
// Hands the message to the procedure of the window it belongs to.
void dispatchMessage(const Message& message);
// Posts a Quit message carrying the exit code.
void postQuitMessage(int exitCode);
// What a window procedure returns for messages it does not handle itself.
long defaultWindowProcedure(Window* window, const Message& message);

// A pointer the window keeps for its procedure (null until set, and again once the window is
// destroyed): what the procedure, a plain function, works on. Setting it on no window does nothing.
void setWindowUserData(Window* window, void* data);
void* windowUserData(const Window* window);

// The size of the window's client area in pixels; false when it cannot be read.
bool getClientSize(Window* window, uint32_t& width, uint32_t& height);
void setWindowTitle(Window* window, const char* title);

}  // namespace glowmere::os
