// What "/?" shows for each internal command: one line on what it does, then its syntax.
#include "shell/commandhelp.h"

namespace {

// Looks up a fixed help text by command name and hands back a pointer to it, without writing
// anything itself. RunInternalCommand asks for the text before it runs a command, and writes it
// instead of calling the handler when the arguments hold the word "/?". An alias is first turned
// into the one name that has a row, and then the table is searched from the top. The texts are
// string literals, so the pointer stays valid for the whole run and the caller must not free it.
struct CommandHelpText {
    // Matched exactly, so it must be upper case. A command with two names has a row only under the
    // shorter one, such as MD for MKDIR.
    const char* Name;
    // Written out just as it stands, so it holds all its line breaks, the last one included;
    // without that one the next output would continue on the help's last line.
    const char* Text;
};

// The rows are in alphabetical order for the reader only, as the search does not depend on it. The
// switches listed here are plain text with no tie to the parsers: a new switch in ParseDir or
// ParseChoice has to be added here by hand.
const CommandHelpText HelpTexts[] = {
    {"BREAK", "Shows or sets whether Ctrl-C is looked for more often.\n\nBREAK [ON | OFF]\n"},
    {"CALL", "Runs a batch file and comes back to the one running.\n\n"
             "CALL [drive:][path]filename [arguments]\n"},
    {"CD", "Shows the current directory or changes to another one.\n\n"
           "CHDIR [drive:][path]\nCHDIR[..]\nCD [drive:][path]\nCD[..]\n\n"
           "  ..   the parent directory\n"},
    {"CHCP", "Shows the code page in use (437, the only one here).\n\nCHCP [nnn]\n"},
    {"CHOICE", "Asks the user to press one of a set of keys; ERRORLEVEL is its position.\n\n"
               "CHOICE [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]\n\n"
               "/C[:]keys  the keys allowed (Y and N unless given)\n"
               "/N         no list of keys and no question mark after the text\n"
               "/S         upper and lower case are different keys\n"
               "/T[:]c,nn  takes key c after nn seconds without a key\n"
               "text       the question shown\n"},
    {"CLS", "Clears the screen.\n\nCLS\n"},
    {"COPY", "Copies files, or joins several into one.\n\n"
             "COPY source [destination]\n"
             "COPY file1+file2... destination\n"},
    {"CTTY", "Would change the console device; here the console is the terminal.\n\n"
             "CTTY device\n"},
    {"DATE", "Shows the date; a new one is not accepted (the host keeps the clock).\n\n"
             "DATE [date]\n"},
    {"DEL", "Deletes files.\n\nDEL [drive:][path]filename [/P]\nERASE [drive:][path]filename\n"},
    {"DIR", "Lists the files and subdirectories of a directory.\n\n"
            "DIR [drive:][path][filename] [/P] [/W] [/A[[:]attributes]] [/O[[:]order]] [/S] "
            "[/B]\n\n"
            "/P  stops after each screenful\n"
            "/W  several names per line\n"
            "/A  entries with these attributes only (D directories, R read-only, - not)\n"
            "/O  sorted: N name, E extension, S size, D date and time, G directories first,\n"
            "    - before a letter reverses it\n"
            "/S  the subdirectories too\n"
            "/B  names only, no heading or summary\n"},
    {"ECHO", "Shows a message, or turns the echo of batch lines on or off.\n\n"
             "ECHO [ON | OFF]\nECHO [message]\n"},
    {"EXIT", "Ends the command interpreter.\n\nEXIT [status]\n"},
    {"FOR", "Runs a command for each name of a set.\n\n"
            "FOR %variable IN (set) DO command [arguments]\n\n"
            "%variable  one letter; in a batch file write %%variable\n"
            "(set)      names and wildcard patterns\n"
            "command    runs once per name, with %variable replaced by it\n"},
    {"GOTO", "Goes on at a label of the batch file.\n\nGOTO label\n"},
    {"IF", "Runs a command when a condition holds.\n\n"
           "IF [NOT] ERRORLEVEL number command\n"
           "IF [NOT] string1==string2 command\n"
           "IF [NOT] EXIST filename command\n"},
    {"LH", "Runs a program (memory needs no loading high here).\n\n"
           "LOADHIGH [/L:region] [drive:][path]filename [arguments]\n"
           "LH [/L:region] [drive:][path]filename [arguments]\n"},
    {"MD", "Creates a directory.\n\nMKDIR [drive:]path\nMD [drive:]path\n"},
    {"PATH", "Shows or sets where programs are looked for (the host's search path).\n\n"
             "PATH [[drive:]path[;...]]\nPATH ;\n\n"
             "PATH ; empties it; PATH alone shows it.\n"},
    {"PAUSE", "Waits for a key.\n\nPAUSE\n"},
    {"PROMPT", "Sets the prompt.\n\nPROMPT [text]\n\n"
               "  $P current drive and directory  $N drive      $G >   $L <   $B |\n"
               "  $Q =   $D date   $T time   $V version   $H backspace   $E escape\n"
               "  $_ new line   $$ dollar sign\n\n"
               "PROMPT alone gives back the usual $P$G.\n"},
    {"RD", "Removes an empty directory.\n\nRMDIR [drive:]path\nRD [drive:]path\n"},
    {"REM", "Starts a comment in a batch file.\n\nREM [comment]\n"},
    {"REN", "Renames files.\n\nRENAME [drive:][path]filename1 filename2\n"
            "REN [drive:][path]filename1 filename2\n"},
    {"SET", "Shows, sets or removes environment variables.\n\nSET [variable=[string]]\n"},
    {"SHIFT", "Moves the batch file's arguments down by one.\n\nSHIFT\n"},
    {"TIME", "Shows the time; a new one is not accepted (the host keeps the clock).\n\n"
             "TIME [time]\n"},
    {"TRUENAME", "Shows the full name of a file or directory.\n\n"
                 "TRUENAME [/H] [drive:][path][filename]\n\n"
                 "/H  the file's path on the host system instead\n"},
    {"TYPE", "Shows the contents of a text file.\n\nTYPE [drive:][path]filename\n"},
    {"VER", "Shows the version.\n\nVER\n"},
    {"VERIFY", "Shows or sets whether written data is checked.\n\nVERIFY [ON | OFF]\n"},
    {"VOL", "Shows the volume label and serial number of a drive.\n\nVOL [drive:]\n"},
};

} // namespace

// Expects the name in upper case, as RunInternalCommand passes it; "dir" would find nothing.
const char* CommandHelp(const std::string& name) {
    // A copy, because the alias steps below replace the name and the parameter is const.
    std::string key = name;
    // None of the replacement names is itself an alias, so at most one of these tests changes the
    // key and their order does not matter. For example, "ERASE" becomes "DEL" and then finds the
    // DEL row. A new alias in the command table needs a line here too, or its "/?" goes to the
    // handler as an ordinary argument.
    if (key == "CHDIR") key = "CD";
    if (key == "MKDIR") key = "MD";
    if (key == "RMDIR") key = "RD";
    if (key == "ERASE") key = "DEL";
    if (key == "RENAME") key = "REN";
    if (key == "LOADHIGH") key = "LH";
    // The key is a std::string, so == compares the characters with the row's name, not two
    // pointers.
    for (const CommandHelpText& help : HelpTexts)
        if (key == help.Name) return help.Text;
    // The caller tests for this before it looks for "/?", and a command without a text simply
    // runs.
    return nullptr;
}
