// The mouse event queue, the translators of the screen patterns and the reporting switch.
#include "platform/mouse.h"

#include <deque>

#include "platform/pckeys.h"

namespace {

std::deque<MouseEvent> Events;
// Empty while no MouseTarget lives; outer translators wait in the Previous member of the target
// that replaced them.
MouseTranslator Current;
bool Reporting = true;
// Events waiting at most: a flood of reports nobody reads keeps no more.
constexpr size_t MaxEvents = 64;
constexpr int WheelRows = 3;

} // namespace

void PushMouseEvent(const MouseEvent& event) {
    // When the queue is full the new event is dropped and the older ones stay.
    if (Events.size() < MaxEvents) Events.push_back(event);
}

bool TakeMouseEvent(MouseEvent& event) {
    if (Events.empty()) return false;
    event = Events.front();
    Events.pop_front();
    return true;
}

std::string CursorMoveKeys(int rows) {
    std::string keys;
    for (int i = 0; i < (rows < 0 ? -rows : rows); i++) {
        // Each row takes two bytes, so -3 gives six: 0 and ScanUp, three times.
        keys += '\0';
        keys += static_cast<char>(rows < 0 ? ScanUp : ScanDown);
    }
    return keys;
}

std::string TranslateMouseEvent(const MouseEvent& event) {
    if (Current) {
        std::string keys = Current(event);
        // An empty answer falls through to the defaults below, so a translator cannot swallow a
        // wheel notch or right click by returning "".
        if (!keys.empty()) return keys;
    }
    switch (event.Action) {
    case MouseAction::WheelUp: return CursorMoveKeys(-WheelRows);
    case MouseAction::WheelDown: return CursorMoveKeys(WheelRows);
    case MouseAction::RightClick: return std::string(1, static_cast<char>(KeyEsc));
    default: return "";
    }
}

// Targets must end in reverse order of creation, since each destructor puts back what its own
// constructor found.
MouseTarget::MouseTarget(MouseTranslator translator) : Previous(std::move(Current)) {
    Current = std::move(translator);
}

MouseTarget::~MouseTarget() {
    Current = std::move(Previous);
}

void SetMouseReporting(bool on) {
    Reporting = on;
}

bool MouseReportingWanted() {
    return Reporting;
}

std::string DragKeys(int& carryX, int& carryY, int dx, int dy) {
    std::string keys;
    carryX += dx;
    carryY += dy;
    // With carryX 10 and dx 40 the sum 50 gives two Left keys and leaves 2; what remains is always
    // under one step either way.
    for (; carryX >= DragStepPixels; carryX -= DragStepPixels)
        keys += std::string("\0", 1) + char(ScanLeft);
    for (; carryX <= -DragStepPixels; carryX += DragStepPixels)
        keys += std::string("\0", 1) + char(ScanRight);
    for (; carryY >= DragStepPixels; carryY -= DragStepPixels)
        keys += std::string("\0", 1) + char(ScanUp);
    for (; carryY <= -DragStepPixels; carryY += DragStepPixels)
        keys += std::string("\0", 1) + char(ScanDown);
    return keys;
}
