// The title line and the information screen left on the display at exit.
#pragma once

#include <cstdint>
#include <string>

// Length of the stored information picture in bytes.
constexpr int InformationPictureLength = 769;
// The information picture in the crunched text-picture format.
extern const uint8_t InformationPicture[InformationPictureLength];

// Builds the title line: product name, version "v1.01" and credit.
std::string TitleLine();
// Decodes a crunched text picture into an 8000-byte cell array from its top-left cell.
void UncrunchPicture(const uint8_t* data, int length, uint8_t* cells);
// Clears the screen, shows the information picture with the title line, cursor to (1, 23).
void ShowInformationScreen();
