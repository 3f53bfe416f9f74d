// The SDL presenter: the framebuffer in a window, integer-scaled, keys turned into PC key codes.
// SDL2 is loaded with dlopen when the first window opens, so a run that never shows a map
// in a window maps none of SDL's libraries (and runs without SDL2 installed). Built without
// SDL's headers, there is no window presenter.
#include "platform/graphicssdl.h"

#if TW_HAVE_SDL2

#include <SDL.h>
#include <dlfcn.h>

#include <deque>

#include "platform/mouse.h"
#include "platform/pckeys.h"

namespace {

// The SDL functions the presenter calls, looked up in the library once.
#define TW_SDL_FUNCTIONS(X)                                                                        \
    X(SDL_SetHint)                                                                                 \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_GetDisplayUsableBounds)                                                                  \
    X(SDL_CreateWindow)                                                                            \
    X(SDL_CreateRenderer)                                                                          \
    X(SDL_CreateTexture)                                                                           \
    X(SDL_RenderSetIntegerScale)                                                                   \
    X(SDL_RenderSetLogicalSize)                                                                    \
    X(SDL_StartTextInput)                                                                          \
    X(SDL_RaiseWindow)                                                                             \
    X(SDL_LockTexture)                                                                             \
    X(SDL_UnlockTexture)                                                                           \
    X(SDL_SetRenderDrawColor)                                                                      \
    X(SDL_RenderClear)                                                                             \
    X(SDL_RenderCopy)                                                                              \
    X(SDL_RenderPresent)                                                                           \
    X(SDL_WaitEventTimeout)                                                                        \
    X(SDL_PollEvent)                                                                               \
    X(SDL_StopTextInput)                                                                           \
    X(SDL_DestroyTexture)                                                                          \
    X(SDL_DestroyRenderer)                                                                         \
    X(SDL_DestroyWindow)                                                                           \
    X(SDL_QuitSubSystem)

// One function pointer per entry of the list above, each named like the SDL function it holds.
// decltype takes the type from SDL's header without calling or linking the function, and the
// leading :: reaches the global function rather than the member of the same name.
struct SdlLibrary {
// A member name cannot be put in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define TW_SDL_POINTER(name) decltype(&::name) name = nullptr;
    TW_SDL_FUNCTIONS(TW_SDL_POINTER)
#undef TW_SDL_POINTER
};

// Filled in by LoadSdl; its pointers are null until that succeeds, so SDL calls must come after
// it.
SdlLibrary Sdl;

// Loads SDL2 at the first call; false (and then at every call) when it is not installed or
// lacks a function.
bool LoadSdl() {
    static int state = 0; // 0 = not tried, 1 = loaded, -1 = not available
    if (state != 0) return state > 0;
    // Assume failure first, so that both early returns below leave the answer at "not available"
    // and later calls do not search again.
    state = -1;
    // RTLD_NOW resolves the library's symbols at once, so a broken installation shows up here
    // rather than in the middle of drawing; RTLD_LOCAL keeps them out of the program's global
    // lookup.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // Looked up into a local copy, so the shared table is never left half filled.
    SdlLibrary loaded;
    bool complete = true;
#define TW_SDL_LOOKUP(name)                                                                        \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                      \
    complete = complete && loaded.name != nullptr;
    TW_SDL_FUNCTIONS(TW_SDL_LOOKUP)
#undef TW_SDL_LOOKUP
    if (!complete) {
        dlclose(library);
        return false;
    }
    Sdl = loaded;
    state = 1;
    return true;
}

// A window session: Open builds window, renderer and texture, Show keeps a copy of the frame and
// draws it, and WaitForKey pumps SDL's events into the key queue that TakeKey empties. Repaints
// asked for by the window system are also served from that pump.
struct SdlPresenter : GraphicsPresenter {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    // Key bytes in arrival order; an extended key takes two entries, a 0 and then its scan code.
    std::deque<uint8_t> Keys;
    // Drag distance not yet turned into arrow keys.
    int DragX = 0, DragY = 0;
    // A copy of the last frame shown, so the window can be repainted without the caller drawing
    // again.
    Framebuffer Last;
    bool HaveLast = false;

    bool Open() override {
        if (!LoadSdl()) return false;
        Sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Ctrl-C stays the terminal's key
        if (Sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // The largest whole multiple of 640 x 480 that fits the screen.
        int scale = 1;
        SDL_Rect usable;
        if (Sdl.SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // The smaller ratio wins, so both directions fit: 1920 x 1080 usable gives 3 and 2,
            // hence a 1280 x 960 window. If the query fails, the scale stays 1.
            int sx = usable.w / GraphicsWidth, sy = usable.h / GraphicsHeight;
            scale = sx < sy ? sx : sy;
            if (scale < 1) scale = 1;
        }
        Window =
            Sdl.SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 GraphicsWidth * scale, GraphicsHeight * scale, SDL_WINDOW_SHOWN);
        // Any renderer SDL offers is tried first, then the software one.
        if (Window) Renderer = Sdl.SDL_CreateRenderer(Window, -1, 0);
        if (!Renderer)
            Renderer = Window ? Sdl.SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (Renderer)
            Texture =
                Sdl.SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, GraphicsWidth, GraphicsHeight);
        // The three objects depend on each other in turn, so a missing texture covers failure at
        // any of the steps. Close copes with those that were never made and also undoes the video
        // initialisation.
        if (!Texture) {
            Close();
            return false;
        }
        Sdl.SDL_RenderSetIntegerScale(Renderer, SDL_TRUE);
        // Drawing is given in 640 x 480 coordinates from here on, and SDL scales it to the window
        // by whole multiples.
        Sdl.SDL_RenderSetLogicalSize(Renderer, GraphicsWidth, GraphicsHeight);
        // Needed for SDL_TEXTINPUT events, from which printable characters are taken.
        Sdl.SDL_StartTextInput();
        Sdl.SDL_RaiseWindow(Window);
        return true;
    }

    void Render() {
        // An expose event can arrive before the first Show, when there is nothing to draw yet.
        if (!HaveLast) return;
        void* pixels;
        int pitch;
        if (Sdl.SDL_LockTexture(Texture, nullptr, &pixels, &pitch) != 0) return;
        for (int y = 0; y < GraphicsHeight; y++) {
            // The pitch is the length of a row in bytes and may exceed 640 * 4, so each row is
            // located by byte offset.
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            // The palette's 0xRRGGBB values fit the ARGB texture once the alpha byte is added:
            // colour 4 becomes 0xFFAA0000.
            for (int x = 0; x < GraphicsWidth; x++)
                row[x] = 0xFF000000u | VgaPalette[Last.Pixels[y][x] & 15];
        }
        Sdl.SDL_UnlockTexture(Texture);
        Sdl.SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        // Clears to black first, so that a border around the scaled picture holds no remains of
        // earlier frames.
        Sdl.SDL_RenderClear(Renderer);
        Sdl.SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
        Sdl.SDL_RenderPresent(Renderer);
    }

    void Show(const Framebuffer& frame) override {
        Last = frame;
        HaveLast = true;
        Render();
    }

    void PushExtended(uint8_t scan) {
        Keys.push_back(0);
        Keys.push_back(scan);
    }

    // Turns one event into PC key bytes: characters from text input, the rest by key.
    void TakeEvent(const SDL_Event& e) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            Keys.push_back(KeyEsc); // closing the window leaves the viewer
        } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            Render();
        } else if (e.type == SDL_TEXTINPUT) {
            // The text is UTF-8; only printable ASCII passes, so all bytes of a multi-byte
            // character are dropped.
            for (const char* p = e.text.text; *p; p++)
                if (static_cast<unsigned char>(*p) >= 32 && static_cast<unsigned char>(*p) < 127)
                    Keys.push_back(static_cast<uint8_t>(*p));
        } else if (e.type == SDL_MOUSEWHEEL) {
            // The wheel zooms: away from the user zooms in.
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            // One key per notch: a movement of 3 queues "+++", and a movement of 0 queues nothing.
            for (int i = 0; i < (notches < 0 ? -notches : notches); i++)
                Keys.push_back(notches > 0 ? '+' : '-');
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            // A new press starts a new drag, without the remainder of the previous one.
            DragX = DragY = 0;
        } else if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) {
            for (char k : DragKeys(DragX, DragY, e.motion.xrel, e.motion.yrel))
                Keys.push_back(static_cast<uint8_t>(k));
        } else if (e.type == SDL_KEYDOWN) {
            // Only keys that yield no printable text are handled here. Letters and digits also
            // cause this event but are left to text input, or they would be queued twice.
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE: Keys.push_back(KeyEsc); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Keys.push_back(KeyEnter); break;
            case SDLK_BACKSPACE: Keys.push_back(KeyBackspace); break;
            case SDLK_TAB: Keys.push_back(KeyTab); break;
            case SDLK_UP: PushExtended(ScanUp); break;
            case SDLK_DOWN: PushExtended(ScanDown); break;
            case SDLK_LEFT: PushExtended(ScanLeft); break;
            case SDLK_RIGHT: PushExtended(ScanRight); break;
            case SDLK_HOME: PushExtended(ScanHome); break;
            case SDLK_END: PushExtended(ScanEnd); break;
            case SDLK_PAGEUP: PushExtended(ScanPgUp); break;
            case SDLK_PAGEDOWN: PushExtended(ScanPgDn); break;
            case SDLK_INSERT: PushExtended(ScanIns); break;
            case SDLK_DELETE: PushExtended(ScanDel); break;
            default:
                // The keysyms F1 to F10 are consecutive, as the scan codes are taken to be: F3
                // gives ScanF1 + 2. F11 and F12 are ignored.
                if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F10)
                    PushExtended(static_cast<uint8_t>(ScanF1 + (e.key.keysym.sym - SDLK_F1)));
                break;
            }
        }
    }

    bool WaitForKey(int timeoutMs) override {
        SDL_Event e;
        // SDL is asked only when no key is queued, and a timeout of 0 or less becomes 1 ms. The
        // first event ends the wait, and the rest are then drained. If they hold no key, such as a
        // mere mouse move, the result is false before the timeout is up.
        if (Keys.empty() && Sdl.SDL_WaitEventTimeout(&e, timeoutMs > 0 ? timeoutMs : 1)) {
            TakeEvent(e);
            while (Sdl.SDL_PollEvent(&e)) TakeEvent(e);
        }
        return !Keys.empty();
    }

    // Blocks until a byte is there, so it may also be called without a preceding WaitForKey.
    uint8_t TakeKey() override {
        while (Keys.empty()) WaitForKey(1000);
        uint8_t b = Keys.front();
        Keys.pop_front();
        return b;
    }

    // Destroys in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window. The pointers are tested and then cleared, so this also works after a
    // partial Open. The library itself stays loaded for the next session.
    void Close() override {
        Sdl.SDL_StopTextInput();
        if (Texture) Sdl.SDL_DestroyTexture(Texture);
        if (Renderer) Sdl.SDL_DestroyRenderer(Renderer);
        if (Window) Sdl.SDL_DestroyWindow(Window);
        Texture = nullptr;
        Renderer = nullptr;
        Window = nullptr;
        Sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace

// Nothing of SDL is touched until Open is called; the caller owns the object and deletes it.
GraphicsPresenter* MakeSdlPresenter() {
    return new SdlPresenter();
}

#else

// The null result lets OpenGraphics go on to the terminal where its rules allow that.
GraphicsPresenter* MakeSdlPresenter() {
    return nullptr;
}

#endif
