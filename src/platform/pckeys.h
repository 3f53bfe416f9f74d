// The PC key codes the keyboard delivers: character codes, and the scan codes that follow a
// 0 byte for extended keys.
#pragma once

#include <cstdint>

// Character codes.
constexpr uint8_t KeyCtrlB = 2;
// The Ctrl codes are the letter's place in the alphabet: C is 3, E is 5 and Z is 26.
constexpr uint8_t KeyCtrlC = 3;
constexpr uint8_t KeyCtrlE = 5;
// The terminal matcher delivers 8 for both 0x7F and 0x08.
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyTab = 9;
// Line feed and carriage return both arrive as this code.
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyCtrlZ = 26;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeySpace = 32;

// Scan codes of extended keys.
constexpr uint8_t ScanShiftTab = 15;
// The Alt codes number key positions, not letters: they rise along each keyboard row, here from Q
// at 16 to P at 25. They mean this only after a 0 byte; a lone 16 is a character code.
constexpr uint8_t ScanAltQ = 16;
constexpr uint8_t ScanAltW = 17;
constexpr uint8_t ScanAltE = 18;
constexpr uint8_t ScanAltR = 19;
constexpr uint8_t ScanAltT = 20;
constexpr uint8_t ScanAltY = 21;
constexpr uint8_t ScanAltU = 22;
constexpr uint8_t ScanAltI = 23;
constexpr uint8_t ScanAltO = 24;
constexpr uint8_t ScanAltP = 25;
// The second letter row, A to L, is 30-38. ScanAltD equals KeySpace, 32, so the preceding 0 must
// be checked first.
constexpr uint8_t ScanAltA = 30;
constexpr uint8_t ScanAltS = 31;
constexpr uint8_t ScanAltD = 32;
constexpr uint8_t ScanAltF = 33;
constexpr uint8_t ScanAltG = 34;
constexpr uint8_t ScanAltH = 35;
constexpr uint8_t ScanAltJ = 36;
constexpr uint8_t ScanAltK = 37;
constexpr uint8_t ScanAltL = 38;
// The bottom letter row, Z to M, is 44-50.
constexpr uint8_t ScanAltZ = 44;
constexpr uint8_t ScanAltX = 45;
constexpr uint8_t ScanAltC = 46;
constexpr uint8_t ScanAltV = 47;
constexpr uint8_t ScanAltB = 48;
constexpr uint8_t ScanAltN = 49;
constexpr uint8_t ScanAltM = 50;
// F1 to F10 are consecutive, so the key number is the code minus 58.
constexpr uint8_t ScanF1 = 59;
constexpr uint8_t ScanF2 = 60;
constexpr uint8_t ScanF3 = 61;
constexpr uint8_t ScanF4 = 62;
constexpr uint8_t ScanF5 = 63;
constexpr uint8_t ScanF6 = 64;
constexpr uint8_t ScanF7 = 65;
constexpr uint8_t ScanF8 = 66;
constexpr uint8_t ScanF9 = 67;
constexpr uint8_t ScanF10 = 68;
constexpr uint8_t ScanHome = 71;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanPgUp = 73;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanEnd = 79;
constexpr uint8_t ScanDown = 80;
constexpr uint8_t ScanPgDn = 81;
constexpr uint8_t ScanIns = 82;
constexpr uint8_t ScanDel = 83;
