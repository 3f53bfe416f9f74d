// The choice of graphics presenter, the graphics session and the headless presenter.
#include "platform/graphicspresenter.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/graphicssdl.h"
#include "platform/graphicstty.h"
#include "platform/pipeconsole.h"

namespace {

// Keeps at most one graphics session open and routes frames and keys to its presenter.
// OpenGraphics takes an installed presenter if there is one, else picks one from the environment
// and falls back from window to terminal. ShowGraphics, ReadGraphicsKey and CloseGraphics then
// work on the active one, and without a session they do nothing or read the console instead.
GraphicsPresenter* Installed = nullptr; // set by the tests
GraphicsPresenter* Active = nullptr;    // the presenter of the open session
// True when OpenGraphics created the presenter, so that CloseGraphics deletes it; an installed one
// stays with whoever installed it.
bool ActiveOwned = false;

struct HeadlessPresenter : GraphicsPresenter {
    std::vector<Framebuffer> Frames;
    int Opens = 0;
    bool Open() override {
        Opens++;
        return true;
    }
    void Show(const Framebuffer& frame) override { Frames.push_back(frame); }
    bool WaitForKey(int timeoutMs) override { return CurrentConsole().WaitForKey(timeoutMs); }
    uint8_t TakeKey() override { return CurrentConsole().TakeKey(); }
    void Close() override {}
};

// Created once and reused, so its frames can still be read after the session closes.
HeadlessPresenter* Headless = nullptr;

std::string Lower(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// A forced "terminal" gives None when there is no terminal, while an unknown word is ignored and
// the automatic choice applies.
PresenterKind ChoosePresenter(const std::string& forced, bool haveDisplay, bool onTerminal) {
    std::string f = Lower(forced.c_str());
    if (f == "sdl") return PresenterKind::Sdl;
    if (f == "terminal") return onTerminal ? PresenterKind::Terminal : PresenterKind::None;
    if (f == "none") return PresenterKind::None;
    if (haveDisplay) return PresenterKind::Sdl;
    return onTerminal ? PresenterKind::Terminal : PresenterKind::None;
}

void UseGraphicsPresenter(GraphicsPresenter* presenter) {
    Installed = presenter;
}

bool OpenGraphics() {
    // Opening twice is harmless: the running session simply continues.
    if (Active) return true;
    if (Installed) {
        if (!Installed->Open()) return false;
        Active = Installed;
        ActiveOwned = false;
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool haveDisplay = (display && *display) || (wayland && *wayland);
    const char* forced = std::getenv("TW_GRAPHICS");
    bool onTerminal = RunningOnTerminal();
    PresenterKind kind = ChoosePresenter(forced ? forced : "", haveDisplay, onTerminal);
    GraphicsPresenter* p = nullptr;
    if (kind == PresenterKind::Sdl) {
        // This can be null in a build without SDL, which is handled like a window that failed to
        // open.
        p = MakeSdlPresenter();
        if (p && !p->Open()) {
            delete p;
            p = nullptr;
        }
        // No window after all: the terminal, unless the SDL window was asked for by name.
        if (!p && onTerminal && Lower(forced) != "sdl") kind = PresenterKind::Terminal;
    }
    if (!p && kind == PresenterKind::Terminal) {
        p = MakeTerminalPresenter();
        if (!p->Open()) {
            delete p;
            p = nullptr;
        }
    }
    if (!p) return false;
    Active = p;
    ActiveOwned = true;
    return true;
}

bool GraphicsOpen() {
    return Active != nullptr;
}

void ShowGraphics() {
    if (Active) Active->Show(Graphics);
}

uint8_t ReadGraphicsKey() {
    if (!Active) return ReadKeyByte();
    // Waits in slices of a second until a key comes, since a presenter may return early without
    // one.
    while (!Active->WaitForKey(1000)) {
    }
    return Active->TakeKey();
}

void CloseGraphics() {
    if (!Active) return;
    // The presenter must leave graphics before it is deleted; clearing Active then sends key reads
    // back to the console.
    Active->Close();
    if (ActiveOwned) delete Active;
    Active = nullptr;
    ActiveOwned = false;
}

void UseHeadlessGraphics() {
    if (!Headless) Headless = new HeadlessPresenter();
    // Each call starts a fresh record, dropping the frames and the open count of earlier use.
    Headless->Frames.clear();
    Headless->Opens = 0;
    UseGraphicsPresenter(Headless);
}

const std::vector<Framebuffer>& HeadlessFrames() {
    static const std::vector<Framebuffer> none;
    return Headless ? Headless->Frames : none;
}

int HeadlessOpenCount() {
    return Headless ? Headless->Opens : 0;
}
