// DATE and TIME: the host's clock as DOS shows it; a new value is refused (the clock belongs
// to the host system).
#include "shell/clockcommands.h"
#include "platform/clock.h"
#include "shell/messages.h"
#include "shell/shellio.h"
#include "shell/shellwords.h"
#include "shell/systemcommands.h"

namespace {

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// Shows "Current ... is" and the value, asks for a new one and refuses what is typed.
void ShowAndAsk(const std::string& args, ShellMessage current, const std::string& value,
                ShellMessage enterNew) {
    if (!TrimBlanks(args).empty()) {
        ShellError(MsgClockNotOurs);
        return;
    }
    ShellWriteLine(MessageText(current) + value);
    ShellWrite(MessageText(enterNew));
    std::string answer;
    if (!ShellReadLine(answer)) {
        ShellWriteLine("");
        return;
    }
    if (!TrimBlanks(answer).empty()) ShellError(MsgClockNotOurs);
}

} // namespace

std::string DosDateText(const LocalTime& t) {
    static const char* const Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return std::string(Days[t.DayOfWeek % 7]) + " " + TwoDigits(t.Month) + "-" + TwoDigits(t.Day) +
           "-" + std::to_string(t.Year);
}

std::string DosTimeText(const LocalTime& t) {
    int hour = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    return (hour < 10 ? " " : "") + std::to_string(hour) + ":" + TwoDigits(t.Minute) + ":" +
           TwoDigits(t.Second) + ".00" + (t.Hour < 12 ? "a" : "p");
}

std::string PromptTimeText(const LocalTime& t) {
    return (t.Hour < 10 ? " " : "") + std::to_string(t.Hour) + ":" + TwoDigits(t.Minute) + ":" +
           TwoDigits(t.Second) + ".00";
}

void DoDate(const std::string& args) {
    ShowAndAsk(args, MsgCurrentDate, DosDateText(ClockNow()), MsgEnterNewDate);
}

void DoTime(const std::string& args) {
    ShowAndAsk(args, MsgCurrentTime, DosTimeText(ClockNow()), MsgEnterNewTime);
}
