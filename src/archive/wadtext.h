// A WAD's description text and the user's notes file.
#pragma once

// Shows FileName.TXT of record index with the configured viewer, unpacking it if needed.
void ViewWadText(int index);

// Opens the notes file FileName.NOT of record index with the configured editor.
void EditWadNotes(int index);
