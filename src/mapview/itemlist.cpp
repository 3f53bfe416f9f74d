// The item list: its lines, the paged Highlighted Item picker and the copy shipped with us.
#include "mapview/itemlist.h"

#include "core/datafiles.h"
#include "core/itemhighlight.h"
#include "core/programstate.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dospath.h"
#include "platform/process.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

// Reads the item list, lets the user pick the item to highlight, and puts the shipped list in
// place when there is none. Each line holds a number in its first four characters and a name from
// the sixth on, so "2001 Shotgun" gives type 2001 and the name "Shotgun". SelectHighlightedItem
// reads the list anew each time it opens and passes the choice on through HighlightedItemType and
// HighlightedItemName.
ItemListEntry ParseItemListLine(const std::string& line) {
    ItemListEntry item;
    int32_t type = ParseNumber(line.substr(0, 4));
    // Zero, negative and too large numbers all become type 0, but the line still yields an entry,
    // so positions in the list match lines in the file.
    item.Type = type > 0 && type <= 65535 ? static_cast<uint16_t>(type) : 0;
    if (line.size() > 5) item.Name = line.substr(5, 45);
    return item;
}

// False means only that the file does not exist; an empty file returns true with no items. The
// items passed in are dropped in both cases.
bool ReadItemList(std::vector<ItemListEntry>& items) {
    items.clear();
    std::string name = ItemListName();
    if (!FileExists(name)) return false;
    DosFile file;
    CheckDos(DosOpen(name, OpenRead, file), name);
    std::string line;
    // The limit is tested before the read, so lines past MaxItemListLines are never fetched.
    while (static_cast<int>(items.size()) < MaxItemListLines && DosReadLine(file, line))
        items.push_back(ParseItemListLine(line));
    DosClose(file);
    return true;
}

namespace {

// The picker window with the names of the page holding item selected (0-based).
void DrawItemPage(const std::vector<ItemListEntry>& items, int page) {
    std::string footer = std::string("<") + static_cast<char>(24) + static_cast<char>(25) +
                         "> Move, <ENTER> Select, <ESC> Quit";
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 2,
                .X2 = 69,
                .Y2 = 23,
                .Fg = 11,
                .Bg = 3,
                .Title = "Highlighted Item",
                .Footer = footer});
    SetForeground(0);
    int count = static_cast<int>(items.size());
    for (int i = page * ItemsPerPage; i < count && i < (page + 1) * ItemsPerPage; i++) {
        // Centres the name on column 40. The longest name, 45 characters, starts at 40 - 22 = 18
        // and ends at 62, just inside the selection bar from 17 to 63.
        GotoXY(40 - static_cast<int>(items[i].Name.size()) / 2, 4 + i - page * ItemsPerPage);
        WriteText(items[i].Name);
    }
}

} // namespace

void SelectHighlightedItem() {
    int saved = SaveScreen();
    std::vector<ItemListEntry> items;
    if (!ReadItemList(items)) {
        ShowStatus("ITEMLIST." + BaseName + " Not Found", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    int count = static_cast<int>(items.size());
    int selected = 0;
    for (int i = 0; i < count; i++)
        if (items[i].Type == HighlightedItemType) selected = i;
    int page = selected / ItemsPerPage;
    DrawItemPage(items, page);
    for (;;) {
        int row = 4 + selected - page * ItemsPerPage;
        HighlightBar(row, 17, 63);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (!key.Extended) {
            if (key.Code == KeyEsc) break;
            if (key.Code == KeyEnter || key.Code == KeySpace) {
                // On an empty list Enter and Space just close the picker. This is the only place
                // that changes the highlighted item, so Esc leaves it as it was.
                if (count > 0) {
                    HighlightedItemType = items[selected].Type;
                    HighlightedItemName = items[selected].Name;
                }
                break;
            }
            continue;
        }
        // Counting from count - 1 keeps an exactly full last page from adding an empty one after
        // it.
        int lastPage = count == 0 ? 0 : (count - 1) / ItemsPerPage;
        int before = page;
        if (key.Code == ScanUp && selected > 0) {
            selected--;
        } else if (key.Code == ScanDown && selected + 1 < count) {
            selected++;
        } else if (key.Code == ScanPgUp && page > 0) {
            selected -= ItemsPerPage;
        } else if (key.Code == ScanPgDn && page < lastPage) {
            selected += ItemsPerPage;
            // A step down onto a short last page may pass the end, so it stops on the last item.
            if (selected > count - 1) selected = count - 1;
        } else {
            continue;
        }
        page = selected / ItemsPerPage;
        // A new page is redrawn whole, which also removes the old bar. On the same page only the
        // old bar is painted over; row still holds its position, as it is worked out again at the
        // top of the loop.
        if (page != before)
            DrawItemPage(items, page);
        else
            PaintBar(row, 17, 63, 0, 3);
    }
    RestoreScreen(saved, true);
}

void CopyShippedItemList(const std::string& hostDir) {
    std::string target = ItemListName();
    if (FileExists(target)) return; // a list the user edited or moved in stays
    // The caller's directory comes first and the program's own data directory is the fallback;
    // with neither, nothing is copied.
    std::string dir = hostDir.empty() ? OwnDataDir() : hostDir;
    if (dir.empty()) return;
    std::string source = HostToDosPath(dir + "/ITEMLIST." + BaseName);
    DosFile in;
    if (DosOpen(source, OpenRead, in) != DosOk) return; // nothing shipped: the picker says so
    uint32_t length = 0;
    CheckDos(DosFileLength(in, length), source);
    std::string bytes(length, '\0');
    uint32_t got = 0;
    if (length > 0) CheckDos(DosRead(in, bytes.data(), length, got), source);
    DosClose(in);
    // The target is created only after the source has been read and closed, so a missing source
    // leaves no empty list behind that would block a later copy.
    DosFile out;
    CheckDos(DosCreateReplacing(target, out), target);
    if (got > 0) CheckDos(DosWrite(out, bytes.data(), got), target);
    CheckDos(DosClose(out), target);
}
