// Test demos for the engine: vanilla v1.9 demo lumps built from bytes.
#pragma once

#include <string>

// A v1.9 demo of one player walking forward for tics tics: skill 3, episode 1, map 1.
std::string WalkingDemo(int tics);
