// Reading the headless screen in tests: attributes, cell runs and rows that show a text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The attribute byte of foreground fg on background bg.
uint8_t Attr(int fg, int bg);
// Columns x..x+n-1 of row y.
std::string Cells(int x, int y, int n);
// True when row shows text anywhere.
bool Shows(int row, const std::string& text);
// Scripts the extended keys of scans, in order.
void Keys(const std::vector<uint8_t>& scans);
