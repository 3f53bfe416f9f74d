// The interpreter's file commands: DEL, REN, COPY and TYPE.
#pragma once

#include <string>

// DEL pattern: deletes the matching files (a directory name means all files in it).
void DoDel(const std::string& args);
// REN from to: renames the matching files; wildcards in the new name keep the old letters.
void DoRen(const std::string& args);
// COPY from [to]: copies the matching files, keeping their times; several files into one
// file are joined.
void DoCopy(const std::string& args);
// TYPE name: writes the file to the output, up to a Ctrl-Z.
void DoType(const std::string& args);
// The name a DOS rename pattern gives a file name ("*.BAT" turns "SCYTHE2.IN" into
// "SCYTHE2.BAT").
std::string ApplyRenamePattern(const std::string& pattern, const std::string& name);
