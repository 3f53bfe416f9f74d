// The option pickers: one choice menu per setting, shared by the configuration, game options,
// network, detailed information and map option screens.
#pragma once

#include <cstdint>
#include <string>

// Game Type picker on GameType: Normal, IPX Network, Modem, Serial Link, TCP/IP Network.
void ChooseGameType();
// Skill Level picker (values 1-5) on the given setting, in colour + 8 on colour.
void ChooseSkill(uint8_t& setting, uint8_t colour);
// Monsters picker on Monsters: OFF, ON, ReSpawn.
void ChooseMonsters();
// OFF/ON picker with the given title on the given setting, in colour + 8 on colour.
void ChooseOnOff(uint8_t colour, const std::string& title, uint8_t& setting);
// DEMO Mode picker on DemoMode; choosing "<NONE>" also empties demoFileName.
void ChooseDemoMode(std::string& demoFileName);
// Date Format picker on DateFormat, the patterns written with the current DateSep.
void ChooseDateFormat();
// Sort Order picker on SortOrder: Ascending, Descending.
void ChooseSortOrder();
// Screen Mode picker on VgaMode: 25 Lines, 50 Lines.
void ChooseScreenMode();
// Time Format picker on TimeFormat: 12 Hour, 24 Hour.
void ChooseTimeFormat();
// Clean-Up Mode picker on CleanType: After Every Play, When Exiting TW, <NONE>.
void ChooseCleanUp();
// Play Type picker on PlayType: Cooperative, DeathMatch 1.0, DeathMatch 2.0.
void ChoosePlayType();
// Call Type picker on CallType: Wait For Call, Make Call, Already Connected.
void ChooseCallType();
// Number Of Players picker on NumPlayers (2-4).
void ChoosePlayers();
// COM Port picker on ComPort (1-4).
void ChooseComPort();
// Your Node Number picker on TCPNodeNum (1-4).
void ChooseNode();
// Sort field picker for character k (1-3) of SortFields.
void ChooseSortField(int k);
