// The option pickers: each is the choice menu with its title, rows, colours and choices.
#include "config/pickers.h"

#include <vector>

#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "ui/dialogs.h"

namespace {

// Runs a picker whose choices stand for lowest, lowest + 1, ...: the bar starts on the row of
// the setting's value and a selected choice is stored in the setting. A value outside the
// choices puts the bar on the first choice and stays unless a choice is selected.
bool PickNumber(const std::string& title, int top, int bottom, int firstRow, uint8_t bg,
                const std::vector<std::string>& choices, int lowest, uint8_t& setting) {
    // The subtraction is done in int, so a setting below lowest gives a negative row instead of
    // wrapping: ComPort 3 with lowest 1 gives row 2, ComPort 0 gives -1.
    int current = setting - lowest;
    if (!ChoiceMenu(title, choices, top, bottom, firstRow, bg, current, false)) return false;
    // Reverses the subtraction above: row 2 with lowest 1 stores 3.
    setting = static_cast<uint8_t>(lowest + current);
    return true;
}

// Codes of the sort field picker's choices, in order; the blank is "<NONE>".
const char SortFieldCodes[] = "FDGRLETS1234 ";

} // namespace

// The position of a choice is the number stored and later written to the configuration file, so
// reordering the list would change what existing files mean.
void ChooseGameType() {
    PickNumber("Game Type", 9, 17, 11, 5,
               {"Normal", "IPX Network", "Modem", "Serial Link", " TCP/IP Network"}, 0,
               Config.GameType);
}

void ChooseSkill(uint8_t& setting, uint8_t colour) {
    PickNumber("Skill Level", 9, 17, 11, colour,
               {"I'm Too Young To Die", "Hey, Not Too Rough", "Hurt Me Plenty", "Ultra-Violence",
                "Nightmare!"},
               1, setting);
}

// Monsters holds three values, not a plain switch: ReSpawn stores 2.
void ChooseMonsters() {
    PickNumber("Monsters", 10, 16, 12, 5, {"OFF", "ON", "ReSpawn"}, 0, Config.Monsters);
}

void ChooseOnOff(uint8_t colour, const std::string& title, uint8_t& setting) {
    PickNumber(title, 10, 15, 12, colour, {"OFF", "ON"}, 0, setting);
}

// The number is stored before DemoMode is tested, so the test sees the new choice. Leaving the
// menu without choosing keeps the file name, even when DemoMode was already 0.
void ChooseDemoMode(std::string& demoFileName) {
    if (PickNumber("DEMO Mode", 10, 16, 12, 5, {"<NONE>", "Record", "PlayBack"}, 0, DemoMode) &&
        DemoMode == 0)
        demoFileName.clear();
}

// The separator only shapes the text shown; the setting keeps the row number. With '/' the second
// choice reads DD/MM/YY and stores 1.
void ChooseDateFormat() {
    std::string sep(1, Config.DateSep);
    PickNumber("Date Format", 10, 16, 12, 3,
               {"MM" + sep + "DD" + sep + "YY", "DD" + sep + "MM" + sep + "YY",
                "YY" + sep + "MM" + sep + "DD"},
               0, Config.DateFormat);
}

void ChooseSortOrder() {
    PickNumber("Sort Order", 10, 15, 12, 3, {"Ascending", "Descending"}, 0, Config.SortOrder);
}

void ChooseScreenMode() {
    PickNumber("Screen Mode", 10, 15, 12, 3, {"25 Lines", "50 Lines"}, 0, Config.VgaMode);
}

void ChooseTimeFormat() {
    PickNumber("Time Format", 10, 15, 12, 3, {"12 Hour", "24 Hour"}, 0, Config.TimeFormat);
}

// "<NONE>" is the last choice here and stores 2, while 0 means cleaning after every play.
void ChooseCleanUp() {
    PickNumber("Clean-Up Mode", 10, 16, 12, 3, {"After Every Play", "When Exiting TW", "<NONE>"}, 0,
               Config.CleanType);
}

void ChoosePlayType() {
    PickNumber("Play Type", 10, 16, 12, 5, {"Cooperative", "DeathMatch 1.0", "DeathMatch 2.0"}, 0,
               Config.PlayType);
}

void ChooseCallType() {
    PickNumber("Call Type", 10, 16, 12, 5, {"Wait For Call", "Make Call", "Already Connected"}, 0,
               Config.CallType);
}

// The rows start at 2, so the stored number is the player count itself: "3 Players" is row 1 and
// stores 3.
void ChoosePlayers() {
    PickNumber("Number Of Players", 10, 16, 12, 5, {"2 Players", "3 Players", "4 Players"}, 2,
               Config.NumPlayers);
}

void ChooseComPort() {
    PickNumber("COM Port", 9, 16, 11, 5, {"COM1", "COM2", "COM3", "COM4"}, 1, Config.ComPort);
}

void ChooseNode() {
    PickNumber("Your Node Number", 9, 16, 11, 5, {"Node #1", "Node #2", "Node #3", "Node #4"}, 1,
               Config.TCPNodeNum);
}

// Doesn't go through PickNumber because the setting is a character. The choices must stay in step
// with SortFieldCodes, 13 entries each: row 7, "Size", is 'S'.
void ChooseSortField(int k) {
    static const char* const Titles[3] = {"1st Sort Field", "2nd Sort Field", "3rd Sort Field"};
    if (k < 1 || k > 3) return;
    std::vector<std::string> choices = {"FileName",
                                        "Description",
                                        "Group",
                                        "Rating",
                                        "Last Play",
                                        "Elapsed Time",
                                        "Times Played",
                                        "Size",
                                        "Tagged Flag",
                                        "Deleted Flag",
                                        DoomIIMode() ? "Level" : "Episode/Mission",
                                        "Path",
                                        "<NONE>"};
    std::string& fields = Config.SortFields;
    // A string too short to have character k counts as blank there, so "G" with k = 2 opens on
    // "<NONE>".
    char code = static_cast<int>(fields.size()) >= k ? fields[k - 1] : ' ';
    // The search stops at row 12, the last code, so it can't run past the table.
    int current = 0;
    while (SortFieldCodes[current] != code && current < 12) current++;
    if (SortFieldCodes[current] != code) current = -1; // not a sort field: bar on the first
    if (!ChoiceMenu(Titles[k - 1], choices, 5, 21, 7, 3, current, false)) return;
    // Padding makes character k exist before it is written: "G" with k = 3 first becomes G and two
    // blanks. It comes after the menu, so cancelling leaves the string unchanged.
    if (static_cast<int>(fields.size()) < 3) fields.resize(3, ' ');
    // Only this character changes: "GF " with k = 3 and "Size" becomes "GFS". The other two aren't
    // compared, so a field may appear twice.
    fields[k - 1] = SortFieldCodes[current];
}
