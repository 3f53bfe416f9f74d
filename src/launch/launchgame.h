// Launching a game: the response file, the run batch and the return record; ends the program.
#pragma once

// Writes the launch files for the WAD of record index, saves the configuration and ends the
// program with status 255 so that the batch loop runs the game. Returns (having written
// nothing) only when the launch is refused: a TCP/IP node address that is not an address,
// after a status box naming the entry. joinPublished marks a launch that follows a game
// published by auto-sync (the join file tells the network driver so).
void LaunchGame(int index, bool joinPublished = false);
