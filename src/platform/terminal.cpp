// The terminal console: the text screen shown with ncursesw, PC key bytes read from the tty.
#include "platform/terminal.h"

#include <curses.h>
#include <term.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keymap.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/terminalstyle.h"

namespace {

// How long a lone Esc waits for the rest of a key sequence before it counts as Esc, counted
// from the arrival of the Esc: a byte that comes later belongs to the next key.
constexpr int EscDelayMs = 50;
constexpr uint8_t CtrlC = 0x03;
// Two left clicks on one cell within this time are a double click.
constexpr int DoubleClickMs = 400;
// Mouse reporting: button presses and releases (1000) in the SGR encoding (1006) where the
// terminal has it, else X10's bytes.
const char MouseOnSequence[] = "\x1b[?1000h\x1b[?1006h";
const char MouseOffSequence[] = "\x1b[?1006l\x1b[?1000l";

// The signals after which the terminal is put back before the process dies.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// State the signal handlers need: kept in plain storage so that they stay async-signal-safe.
volatile sig_atomic_t InCurses = 0;
struct termios ShellTermios;
bool HaveShellTermios = false;
char RestoreSequence[256];
int RestoreLength = 0;
int WinchPipe[2] = {-1, -1};
// The terminal's size before it was asked to grow (0 = never asked), restored at the end.
int OriginalRows = 0, OriginalColumns = 0;

// The window-size control sequence (xterm's "resize to rows x columns in characters").
std::string WindowSizeSequence(int height, int width) {
    return "\x1b[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
}

// Writes bytes to the terminal directly, after what curses has buffered.
void WriteTerminal(const std::string& bytes) {
    std::fflush(stdout);
    ssize_t ignored = write(STDOUT_FILENO, bytes.data(), bytes.size());
    (void)ignored;
}

// Asks the terminal to go back to the size it had before it was asked to grow.
void RestoreWindowSize() {
    if (OriginalRows <= 0) return;
    WriteTerminal(WindowSizeSequence(OriginalRows, OriginalColumns));
    OriginalRows = 0;
}

// Puts the tty back into the shell's mode and leaves the alternate screen (signal-safe).
void RestoreTerminalNow() {
    if (!InCurses) return;
    InCurses = 0;
    if (RestoreLength > 0) {
        ssize_t ignored = write(STDOUT_FILENO, RestoreSequence, RestoreLength);
        (void)ignored;
    }
    if (HaveShellTermios) tcsetattr(STDIN_FILENO, TCSANOW, &ShellTermios);
}

void OnFatalSignal(int sig) {
    RestoreTerminalNow();
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnWindowChange(int) {
    int saved = errno;
    if (WinchPipe[1] >= 0) {
        ssize_t ignored = write(WinchPipe[1], "w", 1);
        (void)ignored;
    }
    errno = saved;
}

void RestoreAtExit() {
    if (InCurses) {
        endwin();
        InCurses = 0;
    }
    RestoreWindowSize();
}

// Adds bytes to the restore sequence written by the signal handlers.
void AddRestoreBytes(const char* value) {
    int length = static_cast<int>(std::strlen(value));
    if (RestoreLength + length >= static_cast<int>(sizeof RestoreSequence)) return;
    std::memcpy(RestoreSequence + RestoreLength, value, length);
    RestoreLength += length;
}

// Adds a terminfo string capability to the restore sequence.
void AddRestoreCapability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    AddRestoreBytes(value);
}

// Takes the character type from the environment (number and time formats elsewhere stay in
// the C locale); true when its character set is UTF-8.
bool LocaleIsUtf8() {
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// True when the terminal can move the cursor to a row and column: a "dumb" terminal, or
// one whose description lacks cursor addressing, can only print line by line.
bool CanAddressCursor() {
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::strcmp(term, "dumb") == 0) return false;
    char* cup = tigetstr(const_cast<char*>("cup"));
    return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

long long NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

struct TerminalConsole : Console {
    bool Started = false;
    bool Suspended = false;
    bool Done = false;
    // The locale's character set is UTF-8; else the alternate character set and plain
    // substitutes are drawn and no byte above 7F is written.
    bool Utf8 = true;
    // Coloured blanks are drawn as protected blanks (see DrawCell).
    bool MarkBlanks = true;
    // Rows the terminal was last asked to grow to (0 = not asked).
    int GrowRequested = 0;
    // What the terminal shows now, to send only changed cells.
    uint8_t Shown[ScreenBytes];
    bool ShownValid = false;
    int ShownRows = 0;
    int ShownCursor = -1;
    int ShownX = 0, ShownY = 0;
    // First terminal column of the 80-column screen: a wider terminal shows it centred.
    int Left = 0;
    // The terminal reports the mouse now; the last left click, for double clicks.
    bool MouseOn = false;
    long long LastClickMs = -1;
    int LastClickX = 0, LastClickY = 0;
    // Colour pair of each curses colour combination (foreground * 8 + background), 0 = none.
    short Pairs[128] = {};
    short NextPair = 1;
    // Terminal bytes not yet matched with the time each arrived, and the PC key bytes ready.
    std::vector<uint8_t> Raw;
    std::vector<long long> RawTimes;
    std::deque<uint8_t> Keys;
    const TextScreen* LastScreen = nullptr;

    void Start() {
        if (Started) return;
        Started = true;
        Utf8 = LocaleIsUtf8();
        HaveShellTermios = tcgetattr(STDIN_FILENO, &ShellTermios) == 0;

        if (pipe2(WinchPipe, O_CLOEXEC | O_NONBLOCK) != 0) WinchPipe[0] = WinchPipe[1] = -1;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        action.sa_handler = OnWindowChange;
        sigaction(SIGWINCH, &action, nullptr);
        // Installed before curses starts, so that curses keeps its own handlers out.
        for (int sig : FatalSignals) {
            struct sigaction old {};
            sigaction(sig, nullptr, &old);
            if (old.sa_handler != SIG_DFL) continue; // ignored or handled by someone else
            action.sa_handler = OnFatalSignal;
            action.sa_flags = 0;
            sigaction(sig, &action, nullptr);
        }
        std::atexit(RestoreAtExit);

        // A terminal that cannot place the cursor would show a blank screen at best: one
        // line instead, before curses takes the screen.
        int found = 0;
        if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) Refuse("cannot use the terminal");
        bool addressable = CanAddressCursor();
        del_curterm(cur_term);
        if (!addressable) Refuse("cannot place the cursor on the terminal");
        if (newterm(nullptr, stdout, stdin) == nullptr) Refuse("cannot use the terminal");
        InCurses = 1;
        raw();
        noecho();
        nonl();
        meta(stdscr, TRUE);
        keypad(stdscr, FALSE); // key sequences are matched by our own table
        intrflush(stdscr, FALSE);
        typeahead(-1); // input is read here, not by curses: never cut an update short
        if (has_colors()) start_color();
        char* protect = tigetstr(const_cast<char*>("prot"));
        MarkBlanks = protect == nullptr || protect == reinterpret_cast<char*>(-1);
        RestoreLength = 0;
        AddRestoreBytes(MouseOffSequence);
        AddRestoreCapability("sgr0");
        AddRestoreCapability("cnorm");
        AddRestoreCapability("rmcup");
        ShownValid = false;
    }

    // Ends the program with one line saying why the terminal cannot be used; no final screen
    // follows it.
    [[noreturn]] void Refuse(const char* why) {
        Done = true;
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "tarnwick: %s (TERM=%s)\n", why, term ? term : "");
        std::exit(1);
    }

    short PairFor(const CellStyle& style) {
        if (!has_colors()) return 0;
        int index = style.Foreground * 8 + style.Background;
        if (Pairs[index] == 0 && NextPair < COLOR_PAIRS) {
            if (init_pair(NextPair, static_cast<short>(style.Foreground),
                          static_cast<short>(style.Background)) == OK)
                Pairs[index] = NextPair++;
        }
        return Pairs[index];
    }

    void DrawCell(int x, int y, uint8_t ch, uint8_t attribute) {
        CellStyle style = StyleForAttribute(attribute, has_colors() ? COLORS : 0);
        attr_t attrs = A_NORMAL;
        if (style.Bold) attrs |= A_BOLD;
        if (style.Blink) attrs |= A_BLINK;
        if (!has_colors() && (attribute & 0x70) != 0) attrs |= A_REVERSE;
        // A blank on a colour is marked protected (an attribute that has no sequence on
        // terminals without a "prot" capability), so that curses sends the blank instead of
        // erasing the rest of the row with the current colour: a terminal, or a multiplexer
        // in front of it, that does not fill erased cells with the background shows black.
        if (MarkBlanks && (ch == ' ' || ch == 0) && (attribute & 0x70) != 0) attrs |= A_PROTECT;
        short pair = PairFor(style);
        if (!Utf8) {
            NarrowGlyph glyph = Cp437NarrowGlyph(ch);
            chtype c = ch >= 0x20 && ch < 0x7F ? ch
                       : glyph.Acs != 0        ? NCURSES_ACS(glyph.Acs)
                                               : static_cast<chtype>(glyph.Plain);
            c |= attrs | COLOR_PAIR(pair);
            mvaddchnstr(y - 1, Left + x - 1, &c, 1);
            return;
        }
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), 0};
        cchar_t cell;
        setcchar(&cell, text, attrs, pair, nullptr);
        mvadd_wchnstr(y - 1, Left + x - 1, &cell, 1);
    }

    // Reads the terminal's size after a SIGWINCH; true when one had come.
    bool TakeResize() {
        if (WinchPipe[0] < 0) return false;
        char drain[64];
        bool resized = false;
        while (read(WinchPipe[0], drain, sizeof drain) > 0) resized = true;
        if (!resized) return false;
        struct winsize size {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resize_term(size.ws_row, size.ws_col);
        clearok(curscr, TRUE);
        ShownValid = false;
        return true;
    }

    // Reads what the terminal has sent; leaves the program when the terminal is gone.
    void ReadInput() {
        uint8_t buffer[256];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            Raw.insert(Raw.end(), buffer, buffer + n);
            RawTimes.insert(RawTimes.end(), static_cast<size_t>(n), NowMs());
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            CheckShutdown(); // a hang-up: its SIGHUP ends the program in order
            HostExit(1);
        }
    }

    // Waits up to ms (-1 = for ever) for terminal input or a resize, and takes either in.
    void Poll(int ms) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WinchPipe[0], POLLIN, 0}};
        int count = WinchPipe[0] >= 0 ? 2 : 1;
        if (poll(fds, count, ms) <= 0) return;
        if (count == 2 && (fds[1].revents & POLLIN)) {
            if (TakeResize() && LastScreen) Present(*LastScreen);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
    }

    // Reads whatever input is there without waiting, so that each byte's arrival time is
    // taken close to when it came.
    void DrainInput() {
        pollfd fd = {STDIN_FILENO, POLLIN, 0};
        while (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) {
            size_t before = Raw.size();
            ReadInput();
            if (Raw.size() == before) break;
        }
    }

    // Turns the terminal bytes received into PC key bytes. A key is only made of bytes that
    // came within the Esc delay of its first byte; it is read as complete once a later byte
    // came or the delay has passed since its first byte arrived.
    void MatchInput() {
        size_t at = 0;
        long long now = NowMs();
        while (at < Raw.size()) {
            size_t limit = at + 1;
            while (limit < Raw.size() && RawTimes[limit] - RawTimes[at] < EscDelayMs) limit++;
            bool complete = limit < Raw.size() || now - RawTimes[at] >= EscDelayMs;
            KeyMatch m = MatchTerminalKeys(Raw.data() + at, static_cast<int>(limit - at), complete);
            if (m.Consumed <= 0) break;
            if (m.Mouse) TakeMouseReport(m.Report, RawTimes[at]);
            for (int i = 0; i < m.Count; i++) Keys.push_back(m.Bytes[i]);
            at += m.Consumed;
        }
        Raw.erase(Raw.begin(), Raw.begin() + static_cast<long>(at));
        RawTimes.erase(RawTimes.begin(), RawTimes.begin() + static_cast<long>(at));
    }

    // Turns a mouse report into an event on a cell of the text screen and its key.
    void TakeMouseReport(const MouseReport& report, long long when) {
        if (!MouseOn || !report.Press || report.Motion) return;
        MouseEvent event;
        event.X = report.X - Left;
        event.Y = report.Y;
        if (event.X < 1 || event.X > ScreenColumns || event.Y > ShownRows) return;
        if (report.Button == 64 || report.Button == 65) {
            event.Action = report.Button == 64 ? MouseAction::WheelUp : MouseAction::WheelDown;
        } else if (report.Button == 2) {
            event.Action = MouseAction::RightClick;
        } else if (report.Button == 0) {
            bool twice = LastClickMs >= 0 && when - LastClickMs <= DoubleClickMs &&
                         event.X == LastClickX && event.Y == LastClickY;
            event.Action = twice ? MouseAction::DoubleClick : MouseAction::Click;
            LastClickMs = twice ? -1 : when;
            LastClickX = event.X;
            LastClickY = event.Y;
        } else {
            return;
        }
        PushMouseEvent(event);
        Keys.push_back(0);
        Keys.push_back(ScanMouse);
    }

    // Asks the terminal to report the mouse, or to stop, as the setting now says.
    void FollowMouseSetting() {
        bool wanted = MouseReportingWanted();
        if (wanted == MouseOn) return;
        MouseOn = wanted;
        WriteTerminal(wanted ? MouseOnSequence : MouseOffSequence);
    }

    // While the screen does not fit, typed keys are dropped (they were typed at a message,
    // not at the program); Ctrl-C ends the program as an interrupt does.
    void DiscardInputWhileSmall() {
        for (uint8_t b : Raw) {
            if (b == CtrlC) InterruptExit(); // the terminal is put back on the way out
        }
        Raw.clear();
        RawTimes.clear();
    }

    // Asks the terminal once per needed size to grow to it (terminals that cannot ignore it);
    // the size it had is restored when the program ends.
    void RequestSize(int rows) {
        if (GrowRequested == rows) return;
        GrowRequested = rows;
        if (OriginalRows == 0) {
            OriginalRows = LINES;
            OriginalColumns = COLS;
            std::string restore = WindowSizeSequence(OriginalRows, OriginalColumns);
            AddRestoreBytes(restore.c_str());
        }
        WriteTerminal(WindowSizeSequence(rows, COLS > ScreenColumns ? COLS : ScreenColumns));
    }

    void ShowTooSmall(int rows) {
        erase();
        attrset(A_NORMAL);
        std::string line1 = "Please enlarge the terminal to 80 x " + std::to_string(rows);
        std::string line2 = "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
        std::string line3 = "Ctrl-C quits";
        int y = LINES / 2 - 1 < 0 ? 0 : LINES / 2 - 1;
        for (const std::string& line : {line1, line2, line3}) {
            int x = (COLS - static_cast<int>(line.size())) / 2;
            mvaddnstr(y++, x < 0 ? 0 : x, line.c_str(), COLS);
        }
        curs_set(0);
        ShownCursor = -1;
        refresh();
        ShownValid = false;
    }

    int MaxRows() override {
        Start();
        TakeResize();
        return LINES;
    }

    void Present(const TextScreen& screen) override {
        Start();
        LastScreen = &screen;
        if (Suspended || Done) return;
        TakeResize();
        DrainInput();
        int rows =
            screen.Rows < 1 ? 1 : (screen.Rows > ScreenMaxRows ? ScreenMaxRows : screen.Rows);
        if (LINES < rows || COLS < ScreenColumns) {
            // Keys typed before the message showed are kept; those typed at it are not.
            MatchInput();
            RequestSize(rows);
        }
        while (LINES < rows || COLS < ScreenColumns) {
            ShowTooSmall(rows);
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WinchPipe[0], POLLIN, 0}};
            if (poll(fds, WinchPipe[0] >= 0 ? 2 : 1, 1000) > 0) {
                if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
            }
            DiscardInputWhileSmall();
            TakeResize();
        }
        FollowMouseSetting();
        bool changed = false;
        int left = (COLS - ScreenColumns) / 2;
        if (!ShownValid || ShownRows != rows || Left != left) {
            Left = left;
            erase();
            ShownValid = false;
            ShownRows = rows;
            changed = true;
        }
        for (int y = 1; y <= rows; y++) {
            for (int x = 1; x <= ScreenColumns; x++) {
                int at = CellOffset(x, y);
                if (ShownValid && Shown[at] == screen.Cells[at] &&
                    Shown[at + 1] == screen.Cells[at + 1])
                    continue;
                DrawCell(x, y, screen.Cells[at], screen.Cells[at + 1]);
                Shown[at] = screen.Cells[at];
                Shown[at + 1] = screen.Cells[at + 1];
                changed = true;
            }
        }
        ShownValid = true;
        int cursor = 0;
        if (!CursorHidden()) cursor = screen.CursorEnd - screen.CursorStart >= 3 ? 2 : 1;
        if (cursor != ShownCursor) {
            curs_set(cursor);
            ShownCursor = cursor;
        }
        int cx = screen.CursorX < 1
                     ? 1
                     : (screen.CursorX > ScreenColumns ? ScreenColumns : screen.CursorX);
        int cy = screen.CursorY < 1 ? 1 : (screen.CursorY > rows ? rows : screen.CursorY);
        // Nothing changed: nothing is sent (a hidden cursor's place does not matter either).
        if (!changed && (cursor == 0 || (cx == ShownX && cy == ShownY))) return;
        ShownX = cx;
        ShownY = cy;
        move(cy - 1, Left + cx - 1);
        refresh();
    }

    bool WaitForKey(int timeoutMs) override {
        Start();
        long long deadline = NowMs() + (timeoutMs > 0 ? timeoutMs : 0);
        for (bool first = true;; first = false) {
            MatchInput();
            if (!Keys.empty()) return true;
            long long now = NowMs();
            if (!first && now >= deadline) return false;
            long long wait = deadline - now;
            if (!Raw.empty() && RawTimes.front() + EscDelayMs - now < wait)
                wait = RawTimes.front() + EscDelayMs - now;
            Poll(wait < 0 ? 0 : static_cast<int>(wait));
        }
    }

    uint8_t TakeKey() override {
        while (Keys.empty()) WaitForKey(1000);
        uint8_t b = Keys.front();
        Keys.pop_front();
        return b;
    }

    void Flush() override {
        Start();
        pollfd fd = {STDIN_FILENO, POLLIN, 0};
        while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) {
            size_t before = Raw.size();
            ReadInput();
            if (Raw.size() == before) break;
        }
        MatchInput(); // a half-received sequence stays, so its tail is not read as text
        Keys.clear();
    }

    void Suspend() override {
        if (!Started || Suspended || Done) return;
        if (MouseOn) WriteTerminal(MouseOffSequence);
        MouseOn = false;
        def_prog_mode();
        endwin();
        InCurses = 0;
        Suspended = true;
    }

    void Resume() override {
        if (!Suspended) return;
        Suspended = false;
        reset_prog_mode();
        InCurses = 1;
        struct winsize size {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resize_term(size.ws_row, size.ws_col);
        clearok(curscr, TRUE);
        ShownValid = false;
        ShownCursor = -1;
        ShownX = ShownY = 0;
        refresh();
        if (LastScreen) Present(*LastScreen);
    }

    void Finish(const TextScreen& screen) override {
        if (Done) return;
        Done = true;
        if (MouseOn) WriteTerminal(MouseOffSequence);
        MouseOn = false;
        if (Started && !Suspended && InCurses) {
            endwin();
            InCurses = 0;
        }
        RestoreWindowSize();
        std::string text = FinalScreenText(screen, Started ? Utf8 : LocaleIsUtf8());
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
};

} // namespace

Console* MakeTerminalConsole() {
    return new TerminalConsole();
}
