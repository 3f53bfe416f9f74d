// The Programs/Paths and Additional Parameters settings screens.
#pragma once

// The Programs/Paths settings screen: the external programs and the three directories.
void ProgramsScreen();
// The Additional Parameters settings screen: extra parameters for the game and its drivers.
void ParametersScreen();
