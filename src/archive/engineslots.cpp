// Collecting the slot files that engines left under their own names.
#include "archive/engineslots.h"

#include <vector>

#include "archive/keptsaves.h"
#include "core/datafiles.h"
#include "core/slotfiles.h"
#include "core/wadrecord.h"
#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "util/files.h"

namespace {

// The engines' own slot file names (the adapter's table): woof's in the game directory or
// its save folder, dsda-doom's anywhere in its data tree.
const std::vector<std::string> EngineSlotPatterns = {"woofsav[0-5].dsg",
                                                     "dsda-doom-savegame[0-5].dsg"};

// The slot digit of an engine's slot file name, the character before ".dsg".
int SlotOfName(const std::string& hostPath) {
    return hostPath[hostPath.size() - 5] - '0';
}

// The WAD folder of the tree a host path lies in: its first component below the tree.
std::string OwnerOf(const std::string& hostPath, const std::string& treeHost) {
    std::string rest = hostPath.substr(treeHost.size() + 1);
    return AsciiUpper(rest.substr(0, rest.find('/')));
}

// Puts the engine's slot file back as the DOOMSAV name of its slot; false when it stays.
bool BringBack(const std::string& hostPath, int index) {
    int slot = SlotOfName(hostPath);
    return ClearSlotFor(slot, index) && DosRenameHostFile(hostPath, SlotFileName(slot)) == DosOk;
}

} // namespace

std::string EngineSaveTree() {
    return DataFile("SAVETREE");
}

bool CollectEngineSlotFiles(int index) {
    bool any = false;
    std::string fileName = AsciiUpper(WadTable[index].FileName.Get());
    for (int slot = 0; slot <= 5; slot++) {
        std::string name = "WOOFSAV" + std::string(1, static_cast<char>('0' + slot)) + ".DSG";
        std::string host;
        if (DosToHostPath(name, host) == DosOk && BringBack(host, index)) any = true;
    }
    std::string tree = EngineSaveTree();
    std::string treeHost;
    if (DosToHostPath(tree, treeHost) != DosOk) return any;
    for (const std::string& host : DosHostFilesBelow(tree, EngineSlotPatterns)) {
        std::string owner = OwnerOf(host, treeHost);
        if (owner == fileName) {
            if (BringBack(host, index)) any = true;
        } else if (owner.find('.') == std::string::npos) {
            // Played with another WAD: never handed to this one.
            KeepHostSlotAside(host, SlotOfName(host), owner);
        }
    }
    return any;
}
