// Fuzz support: a private game directory and the fuzz input written as a WAD file in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates the temporary game directory once and makes it drive C: and the working directory.
void FuzzGameDirectory();

// Writes the bytes as FUZZ.WAD in the game directory and returns its DOS name.
std::string WriteFuzzWad(const uint8_t* data, size_t size);
