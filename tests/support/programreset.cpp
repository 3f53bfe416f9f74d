// The reset of all program-wide values between tests.
#include "support/programreset.h"

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/itemhighlight.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "launch/dosshell.h"
#include "startup/startup.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"

void ResetProgramState() {
    GameMode = 0;
    BaseName = "TW";
    GameExecutable = "DOOM.EXE";
    ReturnRun = false;
    BottomRow = 24;
    Config = ConfigRecord{};
    SetConfigDefaults(); // also the play values, display mode, highlight and slots 2-750
    ClearSlot(1);
    WarpEpisode = 0;
    WarpMission = 0;
    DemoFileName.clear();
    TextAttr = 0x07;
    DosShellCommand = DosShell;
    ScreenBlankMinutes = ConfiguredBlankMinutes;
    // Screens saved by windows a run left open (a key script that ended inside a box).
    if (SavedScreenCount() > 0) RestoreScreen(0, true);
}
