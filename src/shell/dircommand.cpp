// DIR: volume lines, "Directory of", one line per entry in DOS 6's columns, the file count
// with the byte total and the bytes free; wide (/W), bare (/B), paged (/P), subdirectories
// (/S), attribute (/A) and order (/O) switches.
#include "shell/dircommand.h"

#include <stdlib.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <vector>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "shell/messages.h"
#include "shell/namecommands.h"
#include "shell/shellio.h"
#include "shell/shellwords.h"
#include "shell/systemcommands.h"

namespace {

// Lines of a screen before /P waits for a key.
constexpr int LinesPerPage = 23;

// The result of ParseDir, which fills it from DIRCMD and the command line together; the listing
// functions only read it.
struct DirOptions {
    // These can be switched on but not off again by a later switch. With both /B and /W given,
    // bare wins, because ListDirectory tests it first.
    bool Wide = false, Bare = false, Pause = false, Subdirs = false;
    std::string Attributes; // letters of /A, "-" before one negates it ("" = every entry)
    std::string Order;      // letters of /O, "-" before one reverses it ("" = name order)
    // Never empty: ParseDir replaces it only with a non-empty word, and DoDir relies on that when
    // it looks at the last character.
    std::string Pattern = "*.*";
};

// What DIR writes, counted for /P.
struct DirOutput {
    bool Pause = false;
    // Lines written since the last pause, not since the start of the listing.
    int Lines = 0;
    std::string Directory; // for "(continuing ...)"
};

// The test comes before the write, so the wait happens only when another line is really due and a
// listing of exactly 23 lines ends without one. Output that goes round this function has to be
// added to Lines by the caller.
void DirLine(DirOutput& out, const std::string& text) {
    if (out.Pause && out.Lines == LinesPerPage) {
        ShellWrite(MessageText(MsgPressAnyKey));
        ShellReadKey();
        ShellWriteLine("");
        ShellWriteLine("(continuing " + out.Directory + ")");
        // The "(continuing" line is already the first of the new screen, which leaves room for 22
        // more.
        out.Lines = 1;
    }
    ShellWriteLine(text);
    out.Lines++;
}

// The width is a minimum: longer text comes back whole, so a long name shifts its columns rather
// than being cut.
std::string PadRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

bool IsDots(const std::string& name) {
    return name == "." || name == "..";
}

// The two dot names are kept whole, since cutting at the first dot would leave nothing. Without a
// dot, find gives npos and substr returns the entire name.
std::string BaseOf(const std::string& name) {
    return IsDots(name) ? name : name.substr(0, name.find('.'));
}

std::string ExtensionOf(const std::string& name) {
    size_t dot = name.find('.');
    return IsDots(name) || dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// "mm-dd-yy  hh:mma" of a DOS packed date and time.
std::string StampText(int32_t stamp) {
    // Made unsigned before the shift, so that a stamp with its top bit set brings no sign bits
    // into the date.
    unsigned date = static_cast<uint32_t>(stamp) >> 16,
             time = static_cast<uint32_t>(stamp) & 0xFFFF;
    // The date holds 7 bits of years since 1980, 4 of month and 5 of day: 0x2621 gives 19, 1 and
    // 1, shown as 01-01-99.
    int year = static_cast<int>(date >> 9) + 1980;
    int month = static_cast<int>((date >> 5) & 15), day = static_cast<int>(date & 31);
    // The time holds 5 bits of hour and 6 of minute, and its lowest 5 bits are not shown: 0x9880
    // gives 19 and 4, shown as 7:04p.
    int hour = static_cast<int>(time >> 11), minute = static_cast<int>((time >> 5) & 63);
    // Hours 0 and 12 both show as 12; the letter after the minutes tells them apart.
    int shown = hour % 12 == 0 ? 12 : hour % 12;
    std::string clock = std::to_string(shown) + ":" + TwoDigits(minute) + (hour < 12 ? "a" : "p");
    return TwoDigits(month) + "-" + TwoDigits(day) + "-" + TwoDigits(year % 100) + "  " +
           PadLeft(clock, 6);
}

// One entry in DOS 6's columns: name, extension, size or <DIR>, date and time.
std::string EntryLine(const DosFindData& entry) {
    // Both forms are 14 characters wide, which keeps the dates below each other for files and
    // directories.
    std::string size =
        (entry.Attr & AttrDirectory) ? " <DIR>        " : PadLeft(WithThousands(entry.Size), 14);
    return PadRight(BaseOf(entry.Name), 8) + " " + PadRight(ExtensionOf(entry.Name), 3) + size +
           " " + StampText(entry.Time);
}

// True when an entry has the attribute letter (D directory, R read-only, A archive: every
// file; H hidden and S system: none here).
bool HasAttribute(const DosFindData& entry, char letter) {
    // Since H and S match no entry, /AH lists nothing and /A-H leaves out nothing.
    bool dir = (entry.Attr & AttrDirectory) != 0;
    switch (letter) {
    case 'D': return dir;
    case 'R': return (entry.Attr & AttrReadOnly) != 0;
    case 'A': return !dir;
    default: return false;
    }
}

// An entry must pass every letter. "D-R" keeps directories that are not read-only, as the dash
// applies only to the letter right after it.
bool Selected(const DirOptions& options, const DosFindData& entry) {
    for (size_t i = 0; i < options.Attributes.size(); ++i) {
        bool negate = options.Attributes[i] == '-';
        if (negate) ++i;
        // A dash at the very end has no letter to negate and is ignored.
        if (i >= options.Attributes.size()) break;
        // Rejects an entry that lacks a wanted attribute or has a negated one.
        if (HasAttribute(entry, options.Attributes[i]) == negate) return false;
    }
    return true;
}

// Compares two entries by one order letter: <0, 0 or >0.
int CompareBy(char letter, const DosFindData& a, const DosFindData& b) {
    bool dirA = (a.Attr & AttrDirectory) != 0, dirB = (b.Attr & AttrDirectory) != 0;
    switch (letter) {
    case 'N': {
        // Comparing the base first puts AB.TXT before AB-C.TXT; as whole strings they would be the
        // other way round, because "-" sorts before ".".
        int c = BaseOf(a.Name).compare(BaseOf(b.Name));
        return c != 0 ? c : ExtensionOf(a.Name).compare(ExtensionOf(b.Name));
    }
    case 'E': {
        int c = ExtensionOf(a.Name).compare(ExtensionOf(b.Name));
        return c != 0 ? c : BaseOf(a.Name).compare(BaseOf(b.Name));
    }
    // Compared rather than subtracted, as a difference of sizes need not fit an int.
    case 'S': return a.Size < b.Size ? -1 : a.Size > b.Size ? 1 : 0;
    // The date is the upper half of the stamp, so the time matters only between equal dates.
    case 'D': return a.Time < b.Time ? -1 : a.Time > b.Time ? 1 : 0;
    case 'G': return dirA == dirB ? 0 : dirA ? -1 : 1;
    default: return 0;
    }
}

// The first letter that tells two entries apart decides: with "GN" names count only within the
// directories and within the files. Entries equal by all letters keep the order the search gave
// them.
void SortEntries(const std::string& order, std::vector<DosFindData>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [&order](const DosFindData& a, const DosFindData& b) {
                         for (size_t i = 0; i < order.size(); ++i) {
                             bool reverse = order[i] == '-';
                             if (reverse && ++i >= order.size()) break;
                             int c = CompareBy(order[i], a, b);
                             // A reversed letter asks for c > 0, not for the opposite of c < 0.
                             // Equal entries must never count as less than each other, or the
                             // sort's behaviour is undefined.
                             if (c != 0) return reverse ? c > 0 : c < 0;
                         }
                         return false;
                     });
}

// The entries of dir (a full DOS directory with its final backslash) matching name.
std::vector<DosFindData> ListEntries(const DirOptions& options, const std::string& dir,
                                     const std::string& name) {
    std::vector<DosFindData> entries;
    DosSearch search;
    DosFindData found;
    // AttrDirectory makes the search return directories along with the files. Any error ends the
    // loop, so a failed search looks the same as no match: an empty list.
    for (int err = DosFindFirst(dir + name, AttrDirectory, search, found); err == DosOk;
         err = DosFindNext(search, found)) {
        if (options.Bare && IsDots(found.Name)) continue;
        if (Selected(options, found)) entries.push_back(found);
    }
    // With no order given, the entries stay as the search returned them.
    if (!options.Order.empty()) SortEntries(options.Order, entries);
    return entries;
}

// The subdirectories of dir, in name order.
std::vector<std::string> Subdirectories(const std::string& dir) {
    std::vector<std::string> names;
    DosSearch search;
    DosFindData found;
    // Searches "*.*", not the user's pattern, so DIR *.TXT /S also enters directories whose own
    // names do not match. The dot entries must be left out, or the recursion would go into the
    // same directory again and up to its parent.
    for (int err = DosFindFirst(dir + "*.*", AttrDirectory, search, found); err == DosOk;
         err = DosFindNext(search, found))
        if ((found.Attr & AttrDirectory) && !IsDots(found.Name)) names.push_back(found.Name);
    return names;
}

// "Directory of" names a directory without its final backslash (but at a root).
std::string ShownDirectory(const std::string& dir) {
    // A root such as "C:\" is 3 characters long and keeps its backslash; "C:\DOS\" becomes
    // "C:\DOS".
    return dir.size() > 3 ? dir.substr(0, dir.size() - 1) : dir;
}

// Files counts directories as well, while Bytes adds up file sizes only.
struct DirTotals {
    unsigned long long Files = 0;
    unsigned long long Bytes = 0;
};

std::string CountLine(const DirTotals& totals) {
    return PadLeft(WithThousands(totals.Files), 9) + " file(s)" +
           PadLeft(WithThousands(totals.Bytes), 15) + " bytes";
}

// Lists one directory (and with /S the ones below it); adds to totals.
void ListDirectory(const DirOptions& options, const std::string& dir, const std::string& name,
                   DirOutput& out, DirTotals& totals) {
    // The whole list is read before anything is written, because sorting needs all of it and the
    // heading depends on whether it is empty.
    std::vector<DosFindData> entries = ListEntries(options, dir, name);
    DirTotals here;
    std::string wideLine;
    int wideCount = 0;
    // Set before the first DirLine, which may pause at once and name this directory.
    out.Directory = ShownDirectory(dir);
    // A directory without matches gets no heading, so /S passes over it silently. DoDir writes the
    // heading itself when a plain listing finds nothing.
    if (!entries.empty() && !options.Bare) {
        if (options.Subdirs) DirLine(out, "");
        DirLine(out, " Directory of " + ShownDirectory(dir));
        DirLine(out, "");
    }
    for (const DosFindData& entry : entries) {
        bool isDir = (entry.Attr & AttrDirectory) != 0;
        here.Files++;
        if (!isDir) here.Bytes += entry.Size;
        if (options.Bare) {
            // With /S the full path goes in front, since bare output has no heading to tell where
            // a name belongs.
            DirLine(out, (options.Subdirs ? dir : std::string()) + entry.Name);
        } else if (options.Wide) {
            // Five cells of 16 make 80 columns, and an 8.3 name in brackets takes at most 14 of a
            // cell.
            wideLine += PadRight(isDir ? "[" + entry.Name + "]" : entry.Name, 16);
            if (++wideCount % 5 == 0) {
                DirLine(out, TrimBlanks(wideLine));
                wideLine.clear();
            }
        } else {
            DirLine(out, EntryLine(entry));
        }
    }
    // Writes the last row when it has fewer than five names.
    if (!wideLine.empty()) DirLine(out, TrimBlanks(wideLine));
    if (!entries.empty() && !options.Bare && options.Subdirs) DirLine(out, CountLine(here));
    totals.Files += here.Files;
    totals.Bytes += here.Bytes;
    if (!options.Subdirs) return;
    // The names are collected before the first recursive call, so no search is in progress while
    // going deeper. The added backslash keeps the form of dir that all these functions expect.
    for (const std::string& sub : Subdirectories(dir))
        ListDirectory(options, dir + sub + "\\", name, out, totals);
}

// The bytes free on the file system that holds dir.
unsigned long long BytesFree(const std::string& dir) {
    std::string host;
    struct statvfs fs;
    // A failure counts as 0 bytes free, and the listing still ends normally.
    if (DosToHostPath(dir, host) != DosOk || statvfs(host.c_str(), &fs) != 0) return 0;
    // Widened before the multiplication, so the product of blocks and block size is computed in
    // the wider type.
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
}

// Reads the switches and the pattern; false (after the message) for a bad switch.
bool ParseDir(const std::string& args, DirOptions& options) {
    size_t pos = 0;
    for (std::string word = NextWord(args, pos); !word.empty(); word = NextWord(args, pos)) {
        // Switches may follow each other without blanks ("/W/P").
        while (!word.empty() && word[0] == '/') {
            // The search starts after the leading slash: "/W/P" gives "/W" now and leaves "/P" for
            // the next round.
            size_t next = word.find('/', 1);
            std::string sw = AsciiUpper(word.substr(0, next));
            word = next == std::string::npos ? std::string() : word.substr(next);
            char letter = sw.size() > 1 ? sw[1] : '\0';
            // The colon is optional, so "/O:N" and "/ON" both give "N".
            std::string value = sw.size() > 2 && sw[2] == ':' ? sw.substr(3) : sw.substr(2);
            if (letter == 'W' && value.empty()) {
                options.Wide = true;
            } else if (letter == 'P' && value.empty()) {
                options.Pause = true;
            } else if (letter == 'B' && value.empty()) {
                options.Bare = true;
            } else if (letter == 'S' && value.empty()) {
                options.Subdirs = true;
            } else if (letter == 'A' && value.find_first_not_of("DRHSA-") == std::string::npos) {
                // Replaces the earlier letters rather than adding to them; a plain /A therefore
                // clears a filter set before it.
                options.Attributes = value;
            } else if (letter == 'O' && value.find_first_not_of("NESDG-") == std::string::npos) {
                // A plain /O means directories first, then by name.
                options.Order = value.empty() ? "GN" : value;
            } else {
                ShellErrorWith(
                    letter == 'A' || letter == 'O' ? MsgInvalidParameter : MsgInvalidSwitch, sw);
                return false;
            }
        }
        // The last pattern wins, so one on the command line replaces one from DIRCMD.
        if (!word.empty()) options.Pattern = word;
    }
    return true;
}

bool IsDirectoryName(const std::string& name) {
    uint8_t attr = 0;
    return !HasWildcard(name) && DosGetAttributes(name, attr) == DosOk &&
           (attr & AttrDirectory) != 0;
}

} // namespace

// A comma goes in wherever the number of digits left is a multiple of 3: for 1234567 that is with
// 6 and with 3 left, giving "1,234,567". The test for i > 0 prevents a leading comma in "123456".
std::string WithThousands(unsigned long long value) {
    std::string digits = std::to_string(value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void DoDir(const std::string& args) {
    DirOptions options;
    // DIRCMD is put before the arguments, so that /A, /O and the pattern of the command line come
    // later and override it.
    const char* dircmd = getenv("DIRCMD");
    if (!ParseDir(std::string(dircmd ? dircmd : "") + " " + args, options)) return;
    std::string pattern = options.Pattern;
    // A directory or a drive stands for all its entries: "DOS" becomes "DOS\*.*" and "C:" becomes
    // "C:*.*".
    if (IsDirectoryName(pattern) || pattern.back() == ':')
        pattern += pattern.back() == '\\' || pattern.back() == ':' ? "*.*" : "\\*.*";
    else if (pattern.back() == '\\')
        pattern += "*.*";
    std::string full;
    // Resolved before the first output, so a bad drive or path shows only its message and no
    // volume lines.
    int err = FullDosName(pattern, full);
    if (err != DosOk) {
        ShellError(err == DosInvalidDrive ? MsgInvalidDrive : MsgPathNotFound);
        return;
    }
    std::string dir = DosDirectoryPart(full);
    std::string name = full.substr(dir.size());
    // A name without an extension stands for every extension, as DOS lists it.
    if (name.find('.') == std::string::npos) name += ".*";
    DirOutput out;
    out.Pause = options.Pause;
    if (!options.Bare) {
        DirLine(out, "");
        ShellWrite(VolumeLines(dir[0]));
        // VolumeLines went out without DirLine, so its share of the screen is added by hand to
        // keep /P in step.
        out.Lines += 2;
    }
    DirTotals totals;
    ListDirectory(options, dir, name, out, totals);
    // Nothing matched in any directory visited, so the error takes the place of the count and the
    // bytes free.
    if (totals.Files == 0) {
        if (!options.Bare && !options.Subdirs) {
            DirLine(out, " Directory of " + ShownDirectory(dir));
            DirLine(out, "");
        }
        ShellError(MsgFileNotFound);
        return;
    }
    if (options.Bare) return;
    if (options.Subdirs) {
        DirLine(out, "");
        DirLine(out, "Total files listed:");
    }
    DirLine(out, CountLine(totals));
    // The width of 32 is that of CountLine's text before " bytes" (9 + 8 + 15), which lines up the
    // two numbers.
    DirLine(out, PadLeft(WithThousands(BytesFree(dir)), 32) + " bytes free");
}
