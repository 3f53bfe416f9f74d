// The graphics presenters: who shows the framebuffer and delivers keys while graphics are on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

// Shows the framebuffer and reads the keyboard while the graphics mode is on. Real
// alternatives: an SDL window, a rendering in the terminal, and headless for the tests.
struct GraphicsPresenter {
    virtual ~GraphicsPresenter() = default;
    // Switches to graphics; false when this presenter cannot show anything here.
    virtual bool Open() = 0;
    // Shows the framebuffer.
    virtual void Show(const Framebuffer& frame) = 0;
    // Waits up to timeoutMs for a key byte; true when one is waiting.
    virtual bool WaitForKey(int timeoutMs) = 0;
    // Next key byte (a character, or 0 followed by a scan code), after WaitForKey said so.
    virtual uint8_t TakeKey() = 0;
    // Leaves graphics; the text screen is shown again as it was.
    virtual void Close() = 0;
};

// The presenters that can exist.
enum class PresenterKind { None, Sdl, Terminal };

// The one decision of which presenter to use: TW_GRAPHICS ("sdl", "terminal" or "none") forces
// one; otherwise the SDL window when a display is named, else the terminal when the program
// runs on one, else none. The SDL choice falls back to the terminal when no window opens.
PresenterKind ChoosePresenter(const std::string& forced, bool haveDisplay, bool onTerminal);

// Installs a presenter for the following graphics sessions (tests); nullptr goes back to the
// choice above.
void UseGraphicsPresenter(GraphicsPresenter* presenter);
// Switches to the graphics mode through the chosen presenter; false when no presenter can show
// graphics here (the text screen is then unchanged).
bool OpenGraphics();
// True between a successful OpenGraphics and CloseGraphics.
bool GraphicsOpen();
// Shows the framebuffer now.
void ShowGraphics();
// Reads one key byte in the graphics mode: a character, or 0 and then the scan code.
uint8_t ReadGraphicsKey();
// Leaves the graphics mode.
void CloseGraphics();

// The headless presenter of the tests: keys come from the installed console (the test's key
// script), and every frame shown is kept.
void UseHeadlessGraphics();
// Frames shown by the headless presenter since it was installed, oldest first.
const std::vector<Framebuffer>& HeadlessFrames();
// Number of times the headless presenter was opened.
int HeadlessOpenCount();
