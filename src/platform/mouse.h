// Mouse events on the text screen and the hooks that turn them into keys: each screen pattern
// sets a translator for its own rows while it runs; a click it does not take is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The PC key that stands for a mouse event in the key stream: 0, then this scan code; the
// event itself is taken with TakeMouseEvent.
constexpr uint8_t ScanMouse = 0xF0;

enum class MouseAction { Click, DoubleClick, WheelUp, WheelDown, RightClick };

// One mouse event on cell (X, Y) of the text screen, 1-based.
struct MouseEvent {
    MouseAction Action = MouseAction::Click;
    int X = 0, Y = 0;
};

// Queues an event for the key reader (the console does this with its 0, ScanMouse key).
void PushMouseEvent(const MouseEvent& event);
// Takes the oldest queued event; false when none is queued.
bool TakeMouseEvent(MouseEvent& event);

// Turns an event into PC key bytes ("" = nothing).
using MouseTranslator = std::function<std::string(const MouseEvent&)>;
// The key bytes of an event for the screen showing: the innermost translator's, else the
// wheel as three Up or Down keys a notch and the right button as Esc.
std::string TranslateMouseEvent(const MouseEvent& event);
// Keys of a move of the cursor by rows (Down for positive, Up for negative), as PC key bytes.
std::string CursorMoveKeys(int rows);

// Sets the translator of a screen pattern for as long as the object lives; the one before
// comes back when it goes.
struct MouseTarget {
    explicit MouseTarget(MouseTranslator translator);
    ~MouseTarget();
    MouseTarget(const MouseTarget&) = delete;
    MouseTarget& operator=(const MouseTarget&) = delete;
    MouseTranslator Previous;
};

// Whether the terminal is asked to report the mouse (the MouseReport setting); the console
// turns reporting on or off when this changes.
void SetMouseReporting(bool on);
bool MouseReportingWanted();

// The map window's drag: window pixels moved with the left button held, added to the amount
// not yet used (carryX, carryY); gives one arrow key for each DragStepPixels, the picture
// following the pointer (a drag to the right is Left, one downwards is Up).
constexpr int DragStepPixels = 24;
std::string DragKeys(int& carryX, int& carryY, int dx, int dy);
