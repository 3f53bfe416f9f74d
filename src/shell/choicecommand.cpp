// CHOICE: asks for one key of a set; the ERRORLEVEL tells which (1 for the first key).
#include "shell/choicecommand.h"

#include "platform/asciicase.h"
#include "shell/messages.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"
#include "shell/systemcommands.h"

namespace {

// Status for a command line CHOICE cannot use, or no input to answer from.
constexpr int ChoiceError = 255;

struct ChoiceOptions {
    std::string Keys = "YN";
    bool ShowKeys = true;
    bool CaseSensitive = false;
    char TimeoutKey = 0; // 0 = no timeout
    int TimeoutSeconds = 0;
    std::string Text;
};

// The value of a switch such as "/C:YN" or "/CYN" (the colon is optional).
std::string SwitchValue(const std::string& word) {
    return word.size() > 2 && word[2] == ':' ? word.substr(3) : word.substr(2);
}

// Reads the switches and the text; false (after the message) when a switch is wrong.
bool ParseChoice(const std::string& args, ChoiceOptions& options) {
    size_t pos = 0;
    while (pos < args.size()) {
        size_t before = pos;
        std::string word = NextWord(args, pos);
        if (word.empty()) break;
        if (word[0] != '/') {
            options.Text = TrimBlanks(args.substr(before));
            break;
        }
        char letter = word.size() > 1 ? AsciiUpper(word[1]) : '\0';
        if (letter == 'C' && !SwitchValue(word).empty()) {
            options.Keys = SwitchValue(word);
        } else if (letter == 'N' && word.size() == 2) {
            options.ShowKeys = false;
        } else if (letter == 'S' && word.size() == 2) {
            options.CaseSensitive = true;
        } else if (letter == 'T') {
            std::string value = SwitchValue(word);
            int seconds =
                value.size() >= 3 && value[1] == ',' ? LeadingNumber(value.substr(2)) : -1;
            if (seconds < 0 || seconds > 99 || value.size() > 4) {
                ShellErrorWith(MsgInvalidSwitch, word);
                return false;
            }
            options.TimeoutKey = value[0];
            options.TimeoutSeconds = seconds;
        } else {
            ShellErrorWith(MsgInvalidSwitch, word);
            return false;
        }
    }
    if (!options.CaseSensitive) options.Keys = AsciiUpper(options.Keys);
    if (options.TimeoutKey != 0 && !options.CaseSensitive)
        options.TimeoutKey = AsciiUpper(options.TimeoutKey);
    if (options.TimeoutKey != 0 && options.Keys.find(options.TimeoutKey) == std::string::npos) {
        ShellErrorWith(MsgInvalidSwitch, "/T");
        return false;
    }
    return true;
}

// The position (from 1) of key among the keys, 0 when it is none of them.
int KeyPosition(const ChoiceOptions& options, int key) {
    char c = static_cast<char>(key);
    if (!options.CaseSensitive) c = AsciiUpper(c);
    size_t at = options.Keys.find(c);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

} // namespace

void DoChoice(const std::string& args) {
    ChoiceOptions options;
    if (!ParseChoice(args, options)) {
        CurrentShell().ErrorLevel = ChoiceError;
        return;
    }
    std::string prompt = options.Text;
    if (options.ShowKeys) {
        std::string list;
        for (char key : options.Keys) list += (list.empty() ? "" : ",") + std::string(1, key);
        prompt += (prompt.empty() ? "" : " ") + ("[" + list + "]?");
    }
    ShellWrite(prompt);
    int wait = options.TimeoutKey != 0 ? options.TimeoutSeconds * 1000 : -1;
    for (;;) {
        int key = ShellReadKeyWithin(wait);
        if (key == KeyTimedOut || (key < 0 && options.TimeoutKey != 0))
            key = static_cast<unsigned char>(options.TimeoutKey);
        if (key < 0) {
            ShellWriteLine("");
            CurrentShell().ErrorLevel = ChoiceError;
            return;
        }
        int position = KeyPosition(options, key);
        if (position > 0) {
            ShellWriteLine(std::string(1, options.Keys[static_cast<size_t>(position - 1)]));
            CurrentShell().ErrorLevel = position;
            return;
        }
        ShellWrite("\a"); // not one of the keys: a beep, and the wait goes on
    }
}
