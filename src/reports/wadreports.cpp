// Alt-W: the report menu, its value and output name boxes, and the report written to the output.
#include "reports/wadreports.h"

#include <cstdint>
#include <string>

#include "core/configrecord.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dospath.h"
#include "reports/reportlines.h"
#include "reports/reportmenu.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

constexpr int MenuFirstRow = 10;

// The edit box of a value or the output name: light cyan on cyan, titled with the choice.
void DrawValueBox(const std::string& title) {
    DrawWindow({.Style = DoubleFrame,
                .X1 = 15,
                .Y1 = 11,
                .X2 = 64,
                .Y2 = 15,
                .Fg = 11,
                .Bg = 3,
                .Title = title,
                .Footer = "<ESC> Abort"});
}

// Asks the value of a choice that has one; false when aborted.
bool AskValue(const ReportMenuEntry& report, std::string& value) {
    DrawValueBox(report.Name);
    GotoXY(1, 13);
    WriteColourText(std::string("\x03"
                                "15") +
                        report.ValueLabel + "\x03" + "00",
                    true);
    // The field covers the end of the label's blank part.
    GotoXY(WhereX() - report.ValueWidth, 13);
    CursorOn();
    value.clear();
    EditField(value, report.ValueWidth, true, 0, 7);
    CursorOff();
    return value != AbortMarker;
}

// Asks the output device or file name, starting from the setting; false when aborted. The typed
// text becomes the setting.
bool AskOutputName(const std::string& title) {
    DrawValueBox(title);
    GotoXY(22, 13);
    WriteColourText("\x03"
                    "15Output Device/FileName: \x03"
                    "00",
                    false);
    CursorOn();
    std::string name = Config.OutPutName;
    EditField(name, 12, true, 0, 7);
    CursorOff();
    if (name == AbortMarker) return false;
    Config.OutPutName = name;
    return true;
}

// Asks for the output name until it names a device, a new file or a file to overwrite.
bool ChooseOutput(const std::string& title) {
    for (;;) {
        if (!AskOutputName(title)) return false;
        const std::string& name = Config.OutPutName;
        // A printer is no file to overwrite.
        if (IsDosDevice(name) || !FileExists(name)) return true;
        if (AskQuestion("File Exists",
                        "\x03"
                        "15" +
                            name + " Already Exists.  Overwrite?",
                        true, true, 15, 64) == AnswerYes)
            return true;
    }
}

// Writes the report to the output; false when the output could not be opened, its first
// character not written or the finished job not delivered ("Output Error" is due). The output
// replaces an existing file only once it is complete, and a printer gets the job only then.
bool WriteReport(ReportChoice choice, const std::string& value) {
    const std::string name = Config.OutPutName;
    DosFile file;
    if (DosCreateReplacing(name, file) != DosOk) return false;
    if (DosWrite(file, " ", 1) != DosOk) {
        DosAbandon(file);
        return false;
    }
    ShowStatus("Working", StatusAfter::Continue);
    for (const std::string& line : ReportLines(choice, value)) {
        int err = DosWriteLine(file, line);
        if (err != DosOk) {
            // A later failure ends the program, and leaves no half report behind.
            DosAbandon(file);
            RunTimeError(err, name);
        }
    }
    return DosClose(file) == DosOk;
}

} // namespace

void WadReports() {
    int outer = SaveScreen();
    std::vector<std::string> names;
    for (const ReportMenuEntry& report : ReportChoices) names.push_back(report.Name);
    DrawChoiceMenu({.Style = DoubleFrame,
                    .X1 = 20,
                    .Y1 = 8,
                    .X2 = 59,
                    .Y2 = 19,
                    .Fg = 13,
                    .Bg = 5,
                    .Title = "WAD Reports",
                    .Footer = "<SPACE> Select, <ESC> Quit"},
                   names, MenuFirstRow);
    int selected = 0;
    while (PickChoice(MenuFirstRow, ReportChoiceCount, 5, selected)) {
        const ReportChoice choice = static_cast<ReportChoice>(selected);
        const ReportMenuEntry& report = ReportChoices[choice];
        int h = SaveScreen();
        std::string value;
        bool go = (report.ValueWidth == 0 || AskValue(report, value)) && ChooseOutput(report.Name);
        if (go && !WriteReport(choice, value)) {
            ShowStatus("Output Error", StatusAfter::WaitForKey);
            break;
        }
        RestoreScreen(h, true);
    }
    RestoreScreen(outer, true);
}
