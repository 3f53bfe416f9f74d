// Saved games left under an engine's own names by a run that did not come back in order (the
// engine adapter killed while the engine ran): found at the next start and given back to the
// WAD they were played with.
#pragma once

#include <string>

// The folder SAVETREE in the data directory, where the engine adapter keeps a WAD's slot files
// under the engine's names while the engine runs, one folder per WAD (its FileName).
std::string EngineSaveTree();

// Brings engine-named slot files back as DOOMSAV0-5.DSG for the WAD of record index (the one
// last played): WOOFSAV0-5.DSG in the game directory and those in index's folder of the save
// tree. Those in another WAD's folder are kept aside for that WAD; a DOOMSAVn.DSG already
// there that no archive holds is kept aside for index first. True when any came back.
bool CollectEngineSlotFiles(int index);
