// The return after a game: play statistics, hooks, clean-up and the Status window.
#pragma once

// Records the play that just ended for the WAD of record index and shows its times.
void ReturnFromPlay(int index);
