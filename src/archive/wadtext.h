// A WAD's description text and the user's notes file.
#pragma once

#include <string>

// Shows FileName.TXT of record index with the configured viewer, unpacking it if needed.
void ViewWadText(int index);

// Opens the notes file FileName.NOT of record index with the configured editor.
void EditWadNotes(int index);

// The title a WAD's text file gives on its first line of the form "Title", blanks or tabs,
// ":" and the title (letters of "Title" in any case), without the blanks around it, in code
// page 437 (UTF-8 text is translated, control characters become blanks); empty when the file
// cannot be read or has no such line.
std::string TitleFromTextFile(const std::string& textFile);
