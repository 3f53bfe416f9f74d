// The selection menus of the reports and the statistics: choices in a window, a moving bar.
#pragma once

#include <string>
#include <vector>

#include "ui/textwindow.h"

// Draws the menu window and its choices, centred one per row from firstRow, in black.
void DrawChoiceMenu(const WindowLayout& window, const std::vector<std::string>& choices,
                    int firstRow);
// Moves the bar (columns 27-53, wrapping) over count rows from firstRow until Enter or Space
// (true, selected is the choice) or Esc (false); keys come through the blanking key wait.
bool PickChoice(int firstRow, int count, int bg, int& selected);
