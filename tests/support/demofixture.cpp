// Test demos for the engine.
#include "support/demofixture.h"

std::string WalkingDemo(int tics) {
    // Header: version 109, skill, episode, map, deathmatch, respawn, fast, nomonsters,
    // console player, four players in game.
    std::string demo = {109, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < tics; i++) demo += std::string{25, 0, 2, 0};
    demo.push_back(static_cast<char>(0x80));
    return demo;
}
