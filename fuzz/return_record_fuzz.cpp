// Fuzz target: the return record of a launch read back when the game has ended.
#include <cstdlib>

#include "core/datafiles.h"
#include "core/wadtable.h"
#include "fuzzfile.h"
#include "launch/returnplay.h"

// Input: a mode byte, then the return record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    FuzzFreshProgram((TakeByte(in) & 1) + 1);
    ClearSlot(2);
    WadTable[2].FileName.Set("FUZZ");
    WadTable[2].ElapsedTime = 0;
    WriteFuzzFile(ReturnFileName(), TakeRest(in));
    ScriptText(" ");
    RunHeadless([] { ReturnFromPlay(2); });
    // A play never takes away time.
    if (WadTable[2].ElapsedTime < 0) abort();
    return 0;
}
