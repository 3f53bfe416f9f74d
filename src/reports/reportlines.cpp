// The lines of a WAD report in the columns of the list's current display mode.
#include "reports/reportlines.h"

#include "archive/filestate.h"
#include "core/listcursor.h"
#include "core/shownstamps.h"
#include "core/wadtable.h"
#include "platform/asciicase.h"
#include "ui/titleinfo.h"
#include "util/datetime.h"
#include "util/ratingtext.h"
#include "util/textnum.h"

// Builds a WAD report as a list of text lines: ReportLines writes a title block, tests each table
// index with ReportListsWad, and formats the ones that pass with ReportLine. Heading, underline
// and rows each look up DisplayMode through ModeIndex, so the mode must stay the same while a
// report is built. This table is indexed by ReportChoice value, so its order must follow that
// enumeration.
const ReportMenuEntry ReportChoices[ReportChoiceCount] = {
    {"All WADs", "", 0},
    {"Specified Group", "Group To Match:    ", 3},
    {"Specified Rating", "Rating To Match:     ", 4},
    {"Specified String", "String To Match:                     ", 20},
    {"Played WADs", "", 0},
    {"UnPlayed WADs", "", 0},
    {"Tagged WADs", "", 0},
    {"Marked For Deletion", "", 0},
};

namespace {

// Column widths here must agree with Underlines and with what ReportLine and the Mode helpers
// emit. In mode 0, " Rtng " takes 6 characters, matching a rating of width 5 plus one space.
const char* const Headings[3] = {
    ("  FileName "
     " Rtng "
     "          Description           "
     "    Last Play    "
     "Grp "
     " Flags"),
    ("  FileName "
     "  Size "
     "                Total Elapsed Time                "
     "Plays "
     "EpMi"),
    ("  FileName "
     " Path "),
};

const char* const Underlines[3] = {
    ("  -------- "
     " ---- "
     "------------------------------- "
     "---------------- "
     "--- "
     "--------"),
    ("  -------- "
     "------- "
     "------------------------------------------------ "
     "----- "
     "----"),
    ("  -------- "
     " --------------------------------------------------"),
};

int ModeIndex() {
    // A mode above 2 falls back to 0, so 3 gives the mode 0 layout instead of reading past the
    // three-entry tables.
    return DisplayMode <= 2 ? DisplayMode : 0;
}

std::string Mode0Rest(int index) {
    const WadRecord& r = WadTable[index];
    std::string desc = r.Description.Get();
    std::string line = OneDecimalText(r.Rating, 5) + " ";
    line += PadText(desc.empty() ? "<NO DESCRIPTION ENTERED>" : desc, 32, 1, ' ');
    line += ShownDate(r.LastPlay) + " " + ShownTime(r.LastPlay);
    // Index 1 shows no group; its four blanks replace the space and three-wide number, keeping the
    // flags in their column.
    line += index == 1 ? "    " : " " + PadText(IntToText(r.Group), 3, 0, ' ');
    return line + " " + FileStateLetters(index);
}

std::string Mode1Rest(int index) {
    const WadRecord& r = WadTable[index];
    // This text depends on ElapsedTime, while the played and unplayed choices test LastPlay.
    std::string played = r.ElapsedTime == 0 ? "<NOT PLAYED YET>" : DurationText(r.ElapsedTime);
    return PadText(GroupThousands(r.Size, ',') + "k", 7, 0, ' ') + " " +
           PadText(played, 48, 1, ' ') + " " + PadText(IntToText(r.TimesPlayed), 5, 0, ' ') + " " +
           PadText(r.EpisodeMission.Get(), 4, 0, ' ');
}

} // namespace

bool ReportListsWad(ReportChoice choice, const std::string& value, int index) {
    const WadRecord& r = WadTable[index];
    switch (choice) {
    case ReportAllWads: return true;
    case ReportGroup: return r.Group == ParseNumber(value);
    case ReportRating: return r.Rating == ParseReal(value);
    case ReportString:
        // Only the description is upper-cased, so a value containing lower-case letters can match
        // a file name but never a description. An empty value matches every WAD.
        return r.FileName.Get().find(value) != std::string::npos ||
               AsciiUpper(r.Description.Get()).find(value) != std::string::npos;
    case ReportPlayed: return r.LastPlay != 0;
    case ReportUnPlayed: return r.LastPlay == 0;
    case ReportTagged: return r.Tagged == 1;
    case ReportDeleted: return r.Deleted == 1;
    default: return false;
    }
}

std::string ReportHeading() {
    return Headings[ModeIndex()];
}

std::string ReportUnderline() {
    return Underlines[ModeIndex()];
}

std::string ReportLine(int index) {
    const WadRecord& r = WadTable[index];
    // The shared prefix is a space, deletion mark, name padded to 8 and tag mark: 1 + 1 + 8 + 1 =
    // 11 characters, the width of "  FileName ".
    std::string line = " ";
    line += r.Deleted == 1 ? '*' : ' ';
    line += PadText(r.FileName.Get(), 8, 1, ' ');
    line += r.Tagged == 1 ? '*' : ' ';
    switch (ModeIndex()) {
    case 1: return line + Mode1Rest(index);
    case 2: return line + " " + WadDirectory(index);
    default: return line + Mode0Rest(index);
    }
}

std::vector<std::string> ReportLines(ReportChoice choice, const std::string& value) {
    // The choice is used as an index before any test, so it must be a valid entry of
    // ReportChoices.
    const ReportMenuEntry& report = ReportChoices[choice];
    std::string title = std::string("WAD Report (") + report.Name;
    if (report.ValueWidth > 0) title += ": " + value;
    title += ")";
    std::vector<std::string> lines = {CentreLine(TitleLine()),
                                      "",
                                      CentreLine(title),
                                      CentreLine(LongDateText(true)),
                                      "",
                                      ReportHeading(),
                                      ReportUnderline()};
    int listed = 0;
    uint16_t count = CountWads();
    // WAD indexes run from 1 to count inclusive. The int counter can pass the largest uint16_t
    // count without wrapping, so the loop ends.
    for (int i = 1; i <= count; i++) {
        if (!ReportListsWad(choice, value, i)) continue;
        lines.push_back(ReportLine(i));
        listed++;
    }
    lines.push_back("");
    lines.push_back(CentreLine("WADs Listed: " + PadText(IntToText(listed), 4, 0, ' ')));
    lines.push_back(CentreLine("Total WADs : " + PadText(IntToText(count), 4, 0, ' ')));
    // The form feed is an element of its own, after the totals, so a printer ejects the page
    // there.
    lines.push_back("\f");
    return lines;
}
