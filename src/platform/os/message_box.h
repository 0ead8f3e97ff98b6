#pragma once

namespace glowmere::os {

// Shows a modal box with the caption, the text and an OK button, and returns when it is answered.
// The box has no owner window. A stop signal (see stop_signals.h) ends the program, box included,
// while it waits for the answer.
// Where no display is open (no window was made, or the box cannot be shown) the caption and the
// text go to standard error instead and the call returns at once.
void showMessageBox(const char* text, const char* caption);

// Whether showMessageBox shows boxes at all (the default). Without them every message goes to
// standard error, as where no display is open: for a loop that must not wait for an answer.
void setMessageBoxesShown(bool shown);

}  // namespace glowmere::os
