// The WAD keys of the option screens.
#include "launch/wadkeys.h"

#include "archive/wadtext.h"
#include "core/playvalues.h"
#include "launch/dosshell.h"
#include "mapview/mapviewoptions.h"
#include "platform/pckeys.h"
#include "ui/textwindow.h"
#include "wad/wadinfo.h"

// Runs the chosen WAD command to its end before returning, so true tells the calling screen the
// key is used up and false leaves it to that screen. The DOS shell alone is bracketed by cursor on
// and off.
bool RunWadKey(int index, uint8_t scanCode) {
    switch (scanCode) {
    case ScanAltI: ShowWadInformation(index, false, WarpEpisode, WarpMission); return true;
    case ScanAltM: MapViewOptions(index, CleanUpOptions{}, WarpEpisode, WarpMission); return true;
    case ScanAltV: ViewWadText(index); return true;
    case ScanAltN: EditWadNotes(index); return true;
    case ScanAltD:
        CursorOn();
        DosShell();
        CursorOff();
        return true;
    default: return false;
    }
}
