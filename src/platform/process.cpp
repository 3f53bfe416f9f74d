// Running host programs: fork and exec with redirections, PATH lookup, own directory, uname.
#include "platform/process.h"

#include "platform/doslistings.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> HostPathDirectories() {
    const char* path = std::getenv("PATH");
    std::string text = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::string> dirs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        dirs.push_back(end > start ? text.substr(start, end - start) : ".");
        start = end + 1;
    }
    return dirs;
}

namespace {

// In the child: points descriptor target at the file, or reports errno and ends.
void RedirectOrDie(const std::string& path, int flags, int target, int reportFd) {
    int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0 || dup2(fd, target) < 0) {
        int error = errno;
        ssize_t ignored = write(reportFd, &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(fd);
}

// The shutdown signal noted (0 = none), the child to pass it on to, and the nesting of child
// runs during which SIGINT is the child's.
volatile sig_atomic_t PendingSignal = 0;
volatile sig_atomic_t RunningChild = 0;
volatile sig_atomic_t ChildRuns = 0;
void (*ShutdownHook)(int) = nullptr;

void OnShutdownSignal(int sig) {
    if (sig == SIGINT && ChildRuns > 0) return; // Ctrl-C meant for the child or batch
    int saved = errno;
    if (PendingSignal == 0) PendingSignal = sig;
    // A hang-up is passed on as one; anything else asks the child to end.
    if (RunningChild > 0) kill(static_cast<pid_t>(RunningChild), sig == SIGHUP ? SIGHUP : SIGTERM);
    errno = saved;
}

// Waits for child to end. Once a shutdown signal is noted (and passed on to the child), a child
// that outlives it by two seconds gets SIGHUP (an interactive shell ignores SIGTERM, not a
// hang-up), and one that outlives that by two more seconds SIGKILL, so the shutdown always
// goes on. Returns waitpid's result.
pid_t WaitForChild(pid_t child, int& status) {
    const long graceMs = 2000;
    int escalation = 0; // 0: the signal passed on, 1: SIGHUP sent, 2: SIGKILL sent
    long waitedMs = 0;
    for (;;) {
        bool ending = PendingSignal != 0 && escalation < 2;
        pid_t done = waitpid(child, &status, ending ? WNOHANG : 0);
        if (done == child || (done < 0 && errno != EINTR)) return done;
        if (!ending) continue;
        if (waitedMs >= graceMs) {
            kill(child, escalation == 0 ? SIGHUP : SIGKILL);
            escalation++;
            waitedMs = 0;
        }
        usleep(20 * 1000);
        waitedMs += 20;
    }
}

// The descriptors of standard output and error while a capture runs, and its file.
int SavedOut = -1;
int SavedErr = -1;
int CaptureFd = -1;

} // namespace

void InstallShutdownSignals(void (*shutdown)(int sig)) {
    ShutdownHook = shutdown;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnShutdownSignal;
    action.sa_flags = 0; // no restart: a wait in progress returns and looks at the signal
    for (int sig : {SIGHUP, SIGTERM, SIGINT}) sigaction(sig, &action, nullptr);
}

void CheckShutdown() {
    static bool running = false;
    if (PendingSignal == 0 || running || !ShutdownHook) return;
    running = true;
    ShutdownHook(PendingSignal);
}

void BeginChildRun() {
    ChildRuns = ChildRuns + 1;
}

void EndChildRun() {
    if (ChildRuns > 0) ChildRuns = ChildRuns - 1;
}

bool BeginOutputCapture() {
    if (CaptureFd >= 0) return false;
    std::fflush(nullptr);
    char name[] = "/tmp/.tw-out-XXXXXX";
    int fd = mkostemp(name, O_CLOEXEC);
    if (fd < 0) return false;
    unlink(name); // private: gone with its last descriptor
    SavedOut = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    SavedErr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (SavedOut < 0 || SavedErr < 0 || dup2(fd, STDOUT_FILENO) < 0 ||
        dup2(fd, STDERR_FILENO) < 0) {
        if (SavedOut >= 0) dup2(SavedOut, STDOUT_FILENO), close(SavedOut);
        if (SavedErr >= 0) dup2(SavedErr, STDERR_FILENO), close(SavedErr);
        SavedOut = SavedErr = -1;
        close(fd);
        return false;
    }
    CaptureFd = fd;
    return true;
}

std::string EndOutputCapture(size_t maxBytes) {
    if (CaptureFd < 0) return "";
    std::fflush(nullptr);
    dup2(SavedOut, STDOUT_FILENO);
    dup2(SavedErr, STDERR_FILENO);
    close(SavedOut);
    close(SavedErr);
    SavedOut = SavedErr = -1;
    std::string text;
    struct stat info;
    if (fstat(CaptureFd, &info) == 0 && info.st_size > 0) {
        off_t size = info.st_size;
        off_t from = size > static_cast<off_t>(maxBytes) ? size - static_cast<off_t>(maxBytes) : 0;
        text.resize(static_cast<size_t>(size - from));
        ssize_t got = pread(CaptureFd, text.data(), text.size(), from);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    close(CaptureFd);
    CaptureFd = -1;
    return text;
}

int RunHostProgram(const std::vector<std::string>& argv, const std::string& stdinPath,
                   const std::string& stdoutPath, bool appendOutput) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::string program = argv[0];
    if (program.find('/') == std::string::npos) program = FindHostExecutable(program);
    if (program.empty() || !IsExecutableFile(program)) return -1;

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child writes errno here when it could not start; exec closes it otherwise.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;

    // Like system(): keyboard signals meant for the child must not end this program.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        if (!stdinPath.empty()) RedirectOrDie(stdinPath, O_RDONLY, STDIN_FILENO, report[1]);
        if (!stdoutPath.empty())
            RedirectOrDie(stdoutPath, O_WRONLY | O_CREAT | (appendOutput ? O_APPEND : O_TRUNC),
                          STDOUT_FILENO, report[1]);
        execv(program.c_str(), args.data());
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int result = -1;
    if (child > 0) {
        RunningChild = child;
        // A shutdown signal that came just before the child existed still reaches it.
        if (PendingSignal != 0) kill(child, PendingSignal == SIGHUP ? SIGHUP : SIGTERM);
        int error = 0;
        ssize_t got;
        do got = read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        int status = 0;
        pid_t done = WaitForChild(child, status);
        RunningChild = 0;
        if (got > 0 || done < 0)
            result = -1;
        else if (WIFEXITED(status))
            result = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result = 128 + WTERMSIG(status);
    }
    close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    // The child may have made, renamed or deleted any file: look again.
    DosForgetListings();
    return result;
}

std::string FindHostExecutable(const std::string& name) {
    if (name.empty()) return "";
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
    for (const std::string& dir : HostPathDirectories())
        if (IsExecutableFile(dir + "/" + name)) return dir + "/" + name;
    return "";
}

std::string OwnExecutableDir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string OwnDataDir() {
    std::string own = OwnExecutableDir();
    if (own.empty()) return "";
    std::string data = own + "/../share/tarnwick";
    struct stat st;
    return stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? data : "";
}

void HostSystemName(std::string& name, std::string& release) {
    struct utsname info;
    if (uname(&info) != 0) {
        name = "Linux";
        release = "";
        return;
    }
    name = info.sysname;
    release = info.release;
}
