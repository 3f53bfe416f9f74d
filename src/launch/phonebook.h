// The phone book and the address book: 18 numbers or addresses with descriptions, on file.
#pragma once

#include <cstdint>
#include <string>

// Entries in a book, and the size of one record on file.
constexpr int BookEntries = 18;
constexpr int BookRecordSize = 58;
constexpr int BookDescriptionWidth = 36;
constexpr int BookNumberWidth = 20;

// One entry: the record's 58 bytes as read, so that untouched entries are written back byte
// for byte (length 0 at offset 0, description at 1; length at 37, number at 38).
struct BookEntry {
    uint8_t Bytes[BookRecordSize] = {};
};

// The description of an entry (its length clamped to 36).
std::string EntryDescription(const BookEntry& e);
// The number or address of an entry (its length clamped to 20); empty for an empty entry.
std::string EntryNumber(const BookEntry& e);
// Sets the description (cut to 36); the bytes beyond it are cleared.
void SetEntryDescription(BookEntry& e, const std::string& text);
// Sets the number (cut to 20); the bytes beyond it are cleared.
void SetEntryNumber(BookEntry& e, const std::string& text);

// Reads the 18 records of a book file; a missing file, or the part of a short one, gives
// empty entries. Length bytes above their fields are clamped.
void ReadBook(const std::string& fileName, BookEntry (&entries)[BookEntries]);
// Writes all 18 records anew (through a temporary file renamed into place).
void WriteBook(const std::string& fileName, const BookEntry (&entries)[BookEntries]);

// The phone book, BaseName + ".DAT\FONEBOOK." + BaseName.
std::string PhoneBookFileName();
// The address book, BaseName + ".DAT\ADDRBOOK." + BaseName.
std::string AddressBookFileName();

// Shows the phone book over a saved screen; the chosen entry's number, or current unchanged
// when the user leaves with Esc. The book is written on every closing.
std::string PhoneBook(const std::string& current);
// As PhoneBook, for the TCP/IP address book; addresses are kept as typed.
std::string AddressBook(const std::string& current);
