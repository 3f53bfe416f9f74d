// Command output and input of the interpreter: unbuffered, so that it interleaves correctly
// with the programs it runs.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "shell/messages.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"

namespace {

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a closed or full output loses the text, as DOS does
        done += static_cast<size_t>(n);
    }
}

// Reads one byte from fd; -1 at end of input.
int ReadByte(int fd) {
    unsigned char c;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

} // namespace

void ShellWrite(const std::string& text) {
    WriteAll(CurrentShell().OutFd, text);
}

void ShellWriteLine(const std::string& text) {
    WriteAll(CurrentShell().OutFd, text + "\n");
}

void ShellError(ShellMessage message) {
    WriteAll(2, std::string(MessageText(message)) + "\n");
}

void ShellErrorWith(ShellMessage message, const std::string& text) {
    WriteAll(2, std::string(MessageText(message)) + text + "\n");
}

namespace {

// Waits up to milliseconds (for ever when negative) for fd to have input; false on timeout.
bool WaitForInput(int fd, int milliseconds) {
    if (milliseconds < 0) return true;
    pollfd p = {fd, POLLIN, 0};
    for (;;) {
        int n = poll(&p, 1, milliseconds);
        if (n < 0 && errno == EINTR) continue;
        return n != 0;
    }
}

} // namespace

int ShellReadKeyWithin(int milliseconds) {
    int fd = CurrentShell().InFd;
    termios saved;
    if (!isatty(fd) || tcgetattr(fd, &saved) != 0)
        return WaitForInput(fd, milliseconds) ? ReadByte(fd) : KeyTimedOut;
    // One key without Enter: the terminal leaves line mode for the read.
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);
    int key = WaitForInput(fd, milliseconds) ? ReadByte(fd) : KeyTimedOut;
    tcsetattr(fd, TCSANOW, &saved);
    return key;
}

int ShellReadKey() {
    return ShellReadKeyWithin(-1);
}

bool ShellReadLine(std::string& line) {
    line.clear();
    int c = ReadByte(CurrentShell().InFd);
    if (c < 0) return false;
    while (c >= 0 && c != '\n') {
        if (c != '\r' && line.size() < MaxShellLine) line += static_cast<char>(c);
        c = ReadByte(CurrentShell().InFd);
    }
    return true;
}

bool OutputIsTerminal() {
    return isatty(CurrentShell().OutFd) != 0;
}

void ShellCommandNotFound() {
    ShellError(MsgBadCommand);
    if (CurrentShell().Batches.empty()) CurrentShell().TopCommandNotFound = true;
}
