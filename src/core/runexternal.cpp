// RunExternal and the hook procedure.
#include "core/runexternal.h"

#include "core/configrecord.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "util/files.h"

// Runs a command line by writing it to a batch, which must be closed before the interpreter is
// started on it and is deleted after the run. RunHook takes the same path with its renamed hook as
// the command.
void RunExternal(const std::string& commandLine, ChildScreen screen) {
    std::string batch = ExternalBatchName();
    DosFile file;
    CheckDos(DosCreate(batch, file), batch);
    CheckDos(DosWriteLine(file, "@ECHO OFF"), batch);
    CheckDos(DosWriteLine(file, commandLine), batch);
    CheckDos(DosClose(file), batch);
    RunProgram(DosGetEnv("COMSPEC"), " /C " + batch, screen);
    CheckDos(DeleteFile(batch), batch);
}

void RunHook(const std::string& name, const std::string& ext) {
    std::string hook = Config.INOUTPath + name + ext;
    if (!FileExists(hook)) return;
    std::string batch = Config.INOUTPath + name + ".BAT";
    RenameFile(hook, batch);
    RunExternal(batch);
    // RunProgram waits for the child, so the name goes back only after the run.
    RenameFile(batch, hook);
}
