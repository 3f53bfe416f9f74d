// Fuzz target: the command interpreter running a damaged batch file (expansion, redirection,
// IF, CALL, GOTO, the file commands) in the game directory, without any host program.
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#define TW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ASAN 1
#endif
#endif
#ifdef TW_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#include "fuzzfile.h"
#include "shell/shell.h"

namespace {

// No host program may start: every execve and execveat fails with EPERM.
void ForbidPrograms() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execve, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execveat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 1),
    };
    sock_fprog program = {sizeof filter / sizeof filter[0], filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        abort();
}

// The SIGINT handler outside the interpreter (libFuzzer's), which a Ctrl-C must never reach.
struct sigaction OutsideInterrupt;

// A batch that loops for ever is stopped as a user stops it, by Ctrl-C, but only while the
// interpreter's own handler is in place.
void PressCtrlC(int) {
    struct sigaction now;
    sigaction(SIGINT, nullptr, &now);
    if (now.sa_handler != OutsideInterrupt.sa_handler) raise(SIGINT);
}

timer_t CtrlCTimer;

void SetUp() {
#ifdef TW_ASAN
    // The sanitizer's symbolizer is a program too: started now, it serves the whole run.
    char where[256];
    __sanitizer_symbolize_pc(__builtin_return_address(0), "%p %F %L", where, sizeof where);
#endif
    signal(SIGPIPE, SIG_IGN);
    ForbidPrograms();
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0); // PAUSE and the questions read the end of input
    dup2(null, 1);
    close(null);
    sigaction(SIGINT, nullptr, &OutsideInterrupt);
    struct sigaction press = {};
    press.sa_handler = PressCtrlC;
    sigaction(SIGRTMIN + 1, &press, nullptr);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN + 1;
    if (timer_create(CLOCK_MONOTONIC, &event, &CtrlCTimer) != 0) abort();
}

void ArmCtrlC(bool on) {
    itimerspec when = {};
    if (on) when.it_value.tv_nsec = when.it_interval.tv_nsec = 50 * 1000 * 1000;
    timer_settime(CtrlCTimer, 0, &when, nullptr);
}

} // namespace

// Input: MAIN.BAT, and after a 0 byte OTHER.BAT (for CALL and chaining).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        SetUp();
        ready = true;
    }
    // Drive Z: is the host's root: a batch that could name it might change the host's files.
    for (size_t i = 0; i < size; i++)
        if (data[i] == 'Z' || data[i] == 'z') return -1;
    FuzzFreshProgram(1);
    clearenv();
    setenv("PATH", "/nonexistent", 1);
    setenv("COMSPEC", "C:\\COMMAND.COM", 1);
    FuzzInput in{data, size};
    WriteFuzzFile("MAIN.BAT", TakeText(in, size));
    WriteFuzzFile("OTHER.BAT", TakeRest(in));
    WriteFuzzFile("DATA.TXT", "one\r\ntwo\r\n");
    ArmCtrlC(true);
    RunHeadless([] { ShellRunTail("/C MAIN.BAT ONE \"TWO THREE\""); });
    ArmCtrlC(false);
    return 0;
}
