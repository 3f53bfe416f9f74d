// The lines of a WAD report: which WADs a selection lists, the headings and one line per WAD.
#pragma once

#include <string>
#include <vector>

// The eight selections of the report menu, in menu order.
enum ReportChoice {
    ReportAllWads,
    ReportGroup,
    ReportRating,
    ReportString,
    ReportPlayed,
    ReportUnPlayed,
    ReportTagged,
    ReportDeleted,
    ReportChoiceCount
};

// One menu choice: its name, and for the three with a value the label and width of the value.
struct ReportMenuEntry {
    const char* Name;
    const char* ValueLabel; // "" when the choice asks no value
    int ValueWidth;
};
extern const ReportMenuEntry ReportChoices[ReportChoiceCount];

// True when the report of choice with value (as typed) lists record index.
bool ReportListsWad(ReportChoice choice, const std::string& value, int index);
// The column heading line and its underline for the current display mode.
std::string ReportHeading();
std::string ReportUnderline();
// The report line of record index in the current display mode.
std::string ReportLine(int index);
// Every line of the report of choice with value, the final form feed line included; each is
// written with CR LF after it.
std::vector<std::string> ReportLines(ReportChoice choice, const std::string& value);
