// The Programs/Paths and Additional Parameters settings screens.
#include "config/configpaths.h"

#include <string>

#include "config/configmenu.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "platform/dosentries.h"
#include "platform/dospath.h"
#include "ui/dialogs.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// One row of the Programs/Paths screen: label and edit box title, setting, typed width and
// what an empty path becomes (paths only).
struct ProgramRow {
    const char* Label;
    std::string ConfigRecord::*Setting;
    int Width;
    bool IsPath;
    bool EmptyIsCurrent;
};

const ProgramRow ProgramRows[11] = {
    {"PKZIP", &ConfigRecord::PkzipCmdLine, 30, false, false},
    {"PKUNZIP", &ConfigRecord::PkunzipCmdLine, 30, false, false},
    {"IPX Driver", &ConfigRecord::IPXDriver, 30, false, false},
    {"Modem Driver", &ConfigRecord::ModemDriver, 30, false, false},
    {"Serial Driver", &ConfigRecord::SerialDriver, 30, false, false},
    {"TCP/IP Driver", &ConfigRecord::TCPDriver, 30, false, false},
    {"Text Viewer", &ConfigRecord::ViewerName, 30, false, false},
    {"Text Editor", &ConfigRecord::EditorName, 30, false, false},
    {"WAD Path", &ConfigRecord::WADPath, 29, true, true},
    {"Common Network Path", &ConfigRecord::CommonPath, 29, true, false},
    {".IN/.OUT Batch File Path", &ConfigRecord::INOUTPath, 29, true, true},
};

// One row of the Additional Parameters screen: edit box title and setting.
struct ParameterRow {
    const char* Title;
    std::string ConfigRecord::*Setting;
};

const ParameterRow ParameterRows[5] = {
    {"DOOM Parameters", &ConfigRecord::DoomParam},  {"IPX Parameters", &ConfigRecord::IPXParam},
    {"Modem Parameters", &ConfigRecord::ModParam},  {"Serial Parameters", &ConfigRecord::SerParam},
    {"TCP/IP Parameters", &ConfigRecord::TCPParam},
};

// A value shown in width columns: "<NONE>" when empty, cut to keep characters and "..." when
// longer than longest, padded with blanks.
std::string ShownValue(const std::string& value, size_t longest, size_t keep, int width) {
    if (value.empty()) return PadText("<NONE>", width, 1, ' ');
    if (value.size() > longest) return PadText(value.substr(0, keep) + "...", width, 1, ' ');
    return PadText(value, width, 1, ' ');
}

// The directory a path names: the path without its final backslash; a drive's root ("C:\",
// "\") stays whole, as the root has no name of its own to test.
std::string PathDirectory(const std::string& path) {
    std::string dir = path.substr(0, path.size() - 1);
    if (dir.empty() || dir.back() == ':') return path;
    return dir;
}

// Completes a typed path with its final backslash (an empty one with the current directory
// when emptyIsCurrent) and checks that its directory exists, offering to create it. True with
// result set to the value to store; false when the old value stays.
bool AcceptPath(std::string text, bool emptyIsCurrent, std::string& result) {
    if (text.empty()) {
        if (!emptyIsCurrent) {
            result.clear();
            return true;
        }
        text = DosCurrentDir();
    }
    if (text.empty() || text.back() != '\\') text += '\\';
    std::string dir = PathDirectory(text);
    if (!FileExists(dir)) {
        if (AskQuestion("Invalid Path",
                        "\x03"
                        "15Path Does Not Exist.  Create Directory?",
                        true, true) != AnswerYes)
            return false;
        if (DosMakeDir(dir) != 0) {
            ShowStatus("Error Creating Directory", StatusAfter::WaitForKey);
            return false;
        }
    }
    result = text.substr(0, 30);
    return true;
}

void ChangeProgram(int row) {
    const ProgramRow& r = ProgramRows[row];
    std::string& setting = Config.*r.Setting;
    bool accepted = false;
    std::string value;
    // The path checks run while the edit box is still shown, so their boxes appear over it.
    auto check = [&](const std::string& typed) {
        value = typed;
        accepted = !r.IsPath || AcceptPath(typed, r.EmptyIsCurrent, value);
    };
    std::string text = EditSettingBox(r.Label, setting, 30, true, 11, 3, 5, 75, r.Width, check);
    if (text != AbortMarker && accepted) setting = value.substr(0, 30);
}

void ChangeParameter(int row) {
    const ParameterRow& r = ParameterRows[row];
    std::string text = EditSettingBox(r.Title, Config.*r.Setting, 40, true, 11, 3, 5, 75);
    if (text != AbortMarker) Config.*r.Setting = text.substr(0, 30);
}

} // namespace

void ProgramsScreen() {
    SettingsLayout layout = ConfigScreenLayout(5, 6, 75, 20, "Programs/Paths", 8, 10, 27);
    for (const ProgramRow& r : ProgramRows) layout.Labels.push_back(ConfigLabel(r.Label));
    layout.ValueText = [](int row) {
        return ShownValue(Config.*ProgramRows[row].Setting, 26, 23, 26);
    };
    layout.Change = ChangeProgram;
    int selected = 0;
    SettingsScreen(layout, selected);
}

void ParametersScreen() {
    SettingsLayout layout = ConfigScreenLayout(5, 9, 75, 17, "Additional Parameters", 11, 10, 30);
    for (const ParameterRow& r : ParameterRows) layout.Labels.push_back(ConfigLabel(r.Title));
    // The first row names the game of the mode; its edit box keeps the DOOM title.
    if (DoomIIMode()) layout.Labels[0] = ConfigLabel("DOOM II Parameters");
    layout.ValueText = [](int row) {
        return ShownValue(Config.*ParameterRows[row].Setting, 29, 26, 29);
    };
    layout.Change = ChangeParameter;
    int selected = 0;
    SettingsScreen(layout, selected);
}
