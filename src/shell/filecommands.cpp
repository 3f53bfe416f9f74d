// The interpreter's file commands: DEL, REN, COPY and TYPE over the DOS file services.
#include "shell/filecommands.h"

#include <vector>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosfind.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "shell/messages.h"
#include "shell/shellio.h"
#include "shell/shellwords.h"

namespace {

// A wildcard command lists each directory once: its own changes keep that listing up to date
// (DosBeginCommand) for as long as this lives.
struct ListingScope {
    // Because the destructor ends what this starts, the early returns in DoDel, DoRen and DoCopy
    // close the command too.
    ListingScope() { DosBeginCommand(); }
    ~ListingScope() { DosEndCommand(); }
    // A copy would run DosEndCommand a second time for one DosBeginCommand.
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;
};

// The words of a file command without its switches (/P, /B, /V, /Y ...).
std::vector<std::string> FileWords(const std::string& args) {
    std::vector<std::string> words;
    size_t pos = 0;
    // NextWord moves pos on and gives an empty word at the end, so word[0] is only read on a word
    // that has a character. Switches are dropped wherever they stand: "A.TXT /B C.TXT" yields
    // "A.TXT" and "C.TXT".
    for (std::string word = NextWord(args, pos); !word.empty(); word = NextWord(args, pos))
        if (word[0] != '/') words.push_back(word);
    return words;
}

bool IsDirectory(const std::string& name) {
    uint8_t attr = 0;
    // A name whose attributes cannot be read counts as no directory, which lets DoCopy take a
    // target that does not exist yet as a file name.
    return DosGetAttributes(name, attr) == DosOk && (attr & AttrDirectory) != 0;
}

// A file pattern: a directory name stands for every file in it.
std::string FilePattern(const std::string& name) {
    if (!HasWildcard(name) && IsDirectory(name)) {
        // A separator is added only where none stands: the directory "GAMES" becomes "GAMES\*.*",
        // while "GAMES\" becomes "GAMES\*.*" without a doubled backslash.
        bool ends = !name.empty() && (name.back() == '\\' || name.back() == ':');
        return name + (ends ? "*.*" : "\\*.*");
    }
    return name;
}

// The plain files matching a pattern, in name order.
std::vector<std::string> MatchingFiles(const std::string& pattern) {
    std::vector<std::string> names;
    DosSearch search;
    DosFindData found;
    // The list is complete before a caller deletes, renames or creates anything, so those changes
    // cannot disturb a running search. The names carry no directory; callers put the pattern's
    // directory part in front. A failed search and one without matches both give an empty list.
    for (int err = DosFindFirst(pattern, 0, search, found); err == DosOk;
         err = DosFindNext(search, found))
        if ((found.Attr & AttrDirectory) == 0) names.push_back(found.Name);
    return names;
}

// The name part of a DOS name (after the last backslash or colon).
std::string NamePart(const std::string& name) {
    return name.substr(DosDirectoryPart(name).size());
}

// One part (name or extension) of a rename pattern applied to the same part of a name.
std::string ApplyPatternPart(const std::string& pattern, const std::string& name) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '?') {
            if (i < name.size()) out += name[i];
        } else if (pattern[i] == '*') {
            // The star takes the rest of the name from the same position, not from its start: "X*"
            // applied to "ABC" gives "XBC". Whatever follows the star in the pattern is ignored.
            if (i < name.size()) out += name.substr(i);
            break;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool SameHostFile(const std::string& a, const std::string& b) {
    std::string hostA, hostB;
    // Host paths are compared, so two spellings that resolve to one path count as the same file.
    // If either name does not resolve, the answer is false.
    return DosToHostPath(a, hostA) == DosOk && DosToHostPath(b, hostB) == DosOk && hostA == hostB;
}

// Appends the bytes of file from to the open file to. False when from cannot be read.
bool AppendFile(const std::string& from, DosFile& to) {
    DosFile in;
    if (DosOpen(from, OpenRead, in) != DosOk) return false;
    std::vector<char> buffer(32768);
    bool ok = true;
    for (;;) {
        uint32_t got = 0;
        // Errors leave the loop instead of returning, so that the source is closed below. A failed
        // write gives false as well, and the target stays open for the caller.
        if (DosRead(in, buffer.data(), static_cast<uint32_t>(buffer.size()), got) != DosOk) {
            ok = false;
            break;
        }
        // A successful read of no bytes is the end of the file, so an empty source succeeds and
        // adds nothing.
        if (got == 0) break;
        if (DosWrite(to, buffer.data(), got) != DosOk) {
            ok = false;
            break;
        }
    }
    DosClose(in);
    return ok;
}

// Copies the files named in sources into target; returns false on a failure (reported).
bool CopyInto(const std::vector<std::string>& sources, const std::string& target) {
    // All sources are checked before DosCreate touches the target, so a refusal at the last source
    // still leaves the target as it was.
    for (const std::string& source : sources) {
        if (SameHostFile(source, target)) {
            ShellError(MsgCopiedOntoItself);
            return false;
        }
    }
    DosFile out;
    if (DosCreate(target, out) != DosOk) {
        ShellError(MsgFileCreationError);
        return false;
    }
    bool ok = true;
    // After the first failure the remaining sources are not opened, but the loop still falls
    // through to the close.
    for (const std::string& source : sources) ok = ok && AppendFile(source, out);
    // The close comes before the test of ok so that it happens after a failed copy too; a failing
    // close also makes the copy fail.
    bool closed = DosClose(out) == DosOk;
    if (!ok || !closed) {
        ShellError(MsgAccessDenied);
        return false;
    }
    int32_t stamp = 0;
    // Only a single source passes on its time; a joined file has no one time to inherit. The stamp
    // is set after the close, when no more writes can follow. Failing to read it does not fail the
    // copy.
    if (sources.size() == 1 && DosGetFileTime(sources[0], stamp) == DosOk)
        DosSetFileTime(target, stamp);
    return true;
}

void ReportCopied(int count) {
    std::string number = std::to_string(count);
    // The count is right-aligned in nine columns, so 12 gets seven spaces. The size test keeps the
    // unsigned subtraction from wrapping on longer numbers.
    ShellWriteLine(std::string(number.size() < 9 ? 9 - number.size() : 0, ' ') + number +
                   MessageText(MsgFilesCopied));
}

} // namespace

std::string ApplyRenamePattern(const std::string& pattern, const std::string& name) {
    size_t pdot = pattern.find('.'), ndot = name.find('.');
    std::string nameBase = name.substr(0, ndot);
    std::string nameExt = ndot == std::string::npos ? std::string() : name.substr(ndot + 1);
    // Base and extension are matched separately, split at the first dot: "B*.T?" turns "ALPHA.DOC"
    // into "BLPHA.TO". A pattern without a dot drops the extension.
    std::string out = ApplyPatternPart(pattern.substr(0, pdot), nameBase);
    if (pdot != std::string::npos) {
        std::string ext = ApplyPatternPart(pattern.substr(pdot + 1), nameExt);
        // An empty extension takes its dot with it, so "*.*" leaves "README" as it is.
        if (!ext.empty()) out += "." + ext;
    }
    return out;
}

void DoDel(const std::string& args) {
    ListingScope scope;
    std::vector<std::string> words = FileWords(args);
    if (words.empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    std::string pattern = FilePattern(words[0]);
    std::string dir = DosDirectoryPart(pattern);
    std::string name = NamePart(pattern);
    // The test follows FilePattern, so naming a directory asks for confirmation just as "*.*"
    // does.
    if (name == "*.*" || name == "*") {
        ShellWriteLine(MessageText(MsgAllFilesDeleted));
        ShellWrite(std::string(MessageText(MsgAreYouSure)));
        std::string answer;
        bool got = ShellReadLine(answer);
        if (!got) ShellWriteLine("");
        // End of input counts as a refusal, and so does any answer but a single Y in either case,
        // "YES" included.
        if (!got || AsciiUpper(TrimBlanks(answer)) != "Y") return;
    }
    std::vector<std::string> files = MatchingFiles(pattern);
    if (files.empty()) {
        ShellError(MsgFileNotFound);
        return;
    }
    // One file that cannot be deleted is reported and the rest are still tried.
    for (const std::string& file : files)
        if (DosDelete(dir + file) != DosOk) ShellError(MsgAccessDenied);
}

void DoRen(const std::string& args) {
    ListingScope scope;
    std::vector<std::string> words = FileWords(args);
    if (words.size() < 2) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    // The new name may not hold a directory or drive, since each file is renamed within its own
    // directory.
    if (!DosDirectoryPart(words[1]).empty()) {
        ShellError(MsgSyntaxError);
        return;
    }
    std::string dir = DosDirectoryPart(words[0]);
    std::vector<std::string> files = MatchingFiles(words[0]);
    if (files.empty()) ShellError(MsgDuplicateOrNotFound);
    for (const std::string& file : files) {
        std::string target = ApplyRenamePattern(AsciiUpper(words[1]), file);
        if (target.empty() || DosRename(dir + file, dir + target) != DosOk)
            ShellError(MsgDuplicateOrNotFound);
    }
}

void DoCopy(const std::string& args) {
    ListingScope scope;
    std::vector<std::string> words = FileWords(args);
    if (words.empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    std::string pattern = FilePattern(words[0]);
    std::string sourceDir = DosDirectoryPart(pattern);
    std::vector<std::string> files = MatchingFiles(pattern);
    if (files.empty()) {
        ShellError(MsgFileNotFound);
        ReportCopied(0);
        return;
    }
    std::string target = words.size() > 1 ? words[1] : std::string();
    // The empty test must come first, because back() may not be called on an empty string. No
    // target means the current directory.
    bool toDirectory =
        target.empty() || target.back() == '\\' || target.back() == ':' || IsDirectory(target);
    int copied = 0;
    if (!toDirectory && !HasWildcard(target)) {
        // One target file: a single copy, or the sources joined one after the other.
        std::vector<std::string> sources;
        for (const std::string& file : files) sources.push_back(sourceDir + file);
        // Joined sources count as one copy: three files into ALL.TXT report 1.
        if (CopyInto(sources, target)) copied = 1;
        ReportCopied(copied);
        return;
    }
    std::string targetDir = toDirectory ? target : DosDirectoryPart(target);
    // An empty targetDir stays empty; adding a backslash would move the copies to the root.
    if (toDirectory && !targetDir.empty() && targetDir.back() != '\\' && targetDir.back() != ':')
        targetDir += '\\';
    for (const std::string& file : files) {
        std::string name =
            toDirectory ? file : ApplyRenamePattern(AsciiUpper(NamePart(target)), file);
        // Each file is a copy of its own here and so keeps its time. A failed one is reported by
        // CopyInto and left out of the count.
        if (CopyInto({sourceDir + file}, targetDir + name)) copied++;
    }
    ReportCopied(copied);
}

void DoType(const std::string& args) {
    std::vector<std::string> words = FileWords(args);
    if (words.empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    DosFile in;
    if (DosOpen(words[0], OpenRead, in) != DosOk) {
        ShellError(MsgFileNotFound);
        return;
    }
    std::vector<char> buffer(32768);
    for (;;) {
        uint32_t got = 0;
        if (DosRead(in, buffer.data(), static_cast<uint32_t>(buffer.size()), got) != DosOk ||
            got == 0)
            break;
        std::string text(buffer.data(), got);
        size_t end = text.find('\x1a');
        // Without a Ctrl-Z, end is npos and substr gives the whole chunk; with one, the text
        // before it is written and reading stops.
        ShellWrite(text.substr(0, end));
        if (end != std::string::npos) break;
    }
    DosClose(in);
}
