// A WAD's description text (viewed, unpacked when needed) and the user's notes file (edited).
#include "archive/wadtext.h"

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/runexternal.h"
#include "core/wadrecord.h"
#include "platform/asciicase.h"
#include "platform/cp437.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

// The Unicode characters of text when it is valid UTF-8 holding at least one multi-byte
// sequence; empty otherwise (plain ASCII or a code-page text).
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    bool multi = false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Stays -1 for a byte that cannot begin a sequence, such as a lone 0x82 from a code-page
        // text, and the whole text is then refused.
        int extra = -1;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0)
            extra = 3;
        // The second test refuses a sequence cut off by the end of the text: a two-byte lead at i
        // = 2 in a text of 3 bytes gives 3 >= 3.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return {};
        // The shift leaves just the payload bits of the lead byte. For C3 A9, extra is 1 and the
        // mask 0x1F, so code starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; k++) {
            unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return {};
            code = (code << 6) | (next & 0x3F);
        }
        multi = multi || extra > 0;
        out += code;
        i += static_cast<size_t>(extra) + 1;
    }
    return multi ? out : std::u32string();
}

// text in code page 437 with control characters as blanks.
std::string ScreenText(const std::string& text) {
    std::string out;
    std::u32string unicode = DecodeUtf8(text);
    if (!unicode.empty()) {
        for (char32_t code : unicode) {
            int byte = code < 0x20 || code == 0x7F ? ' ' : UnicodeToCp437(code);
            out += static_cast<char>(byte < 0 ? '?' : byte);
        }
        return out;
    }
    // Without the cast a signed char from 0x80 up would be negative, fall below 0x20 and be
    // blanked; as it is, high bytes pass unchanged.
    for (char c : text) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    return out;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string TitleFromTextFile(const std::string& textFile) {
    DosFile file;
    if (DosOpen(textFile, OpenRead, file) != DosOk) return "";
    std::string line, title;
    // A title line with nothing after its colon leaves title empty, so the search goes on to later
    // lines.
    while (title.empty() && DosReadLine(file, line)) {
        if (line.size() < 5 || AsciiUpper(line.substr(0, 5)) != "TITLE") continue;
        // "Title  : X" finds the colon at 7 and is taken; "Titles: X" stops at the 's' in 5 and is
        // skipped.
        size_t colon = line.find_first_not_of(" \t", 5);
        if (colon == std::string::npos || line[colon] != ':') continue;
        // ScreenText runs first so that control characters at the ends have become blanks by the
        // time TrimBlanks cuts them.
        title = TrimBlanks(ScreenText(line.substr(colon + 1)));
    }
    DosClose(file);
    return title;
}

void ViewWadText(int index) {
    int h = SaveScreen();
    std::string name = WadTable[index].FileName.Get();
    std::string text = name + ".TXT";
    bool safe = IsCommandSafeName(text);
    bool unpacked = false;
    // A text file already in the game directory is shown as it is; the unpack command overwrites,
    // so it must not run over that file.
    if (safe && !FileExists(text) && IsCommandSafeRecord(index) &&
        FileExists(WadArchiveName(index))) {
        ShowStatus("UnZIPing " + text, StatusAfter::Continue);
        RunZipCommand(UnzipTextCommand(index));
        // Set even if the archive held no text file; the FileExists test below decides what is
        // shown.
        unpacked = true;
    }
    if (safe && FileExists(text)) {
        SetBackground(0);
        ClearScreen();
        CursorOn();
        RunExternal(Config.ViewerName + " " + text);
        CursorOff();
        ClearScreen();
        // Only a copy unpacked by this call is removed, and only after the viewer has returned.
        if (unpacked) DeleteFile(text);
        RestoreTextMode();
    } else {
        ShowStatus(text + " Not Found", StatusAfter::WaitForKey);
    }
    RestoreScreen(h, true);
}

void EditWadNotes(int index) {
    std::string name = WadTable[index].FileName.Get();
    int h = SaveScreen();
    if (!IsCommandSafeName(name + ".NOT")) {
        // A damaged record's name would change the editor's command line: nothing runs.
        ShowStatus("WAD Name Unsafe For A Command Line", StatusAfter::WaitForKey);
        RestoreScreen(h, true);
        return;
    }
    SetBackground(0);
    ClearScreen();
    CursorOn();
    RunExternal(Config.EditorName + " " + NotesFileName(index));
    CursorOff();
    ClearScreen();
    // Removes the backup of that name from the current directory, where an editor may have left
    // it.
    DeleteFile(name + ".BAK");
    RestoreTextMode();
    RestoreScreen(h, true);
}
