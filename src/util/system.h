// The running-under text of the host system.
#pragma once

#include <string>

// The running-under text for a host name and release ("Linux", "6.1.0-18-amd64" -> "Linux v6.1").
std::string HostSystemText(const std::string& name, const std::string& release);
// Sets the running-under text from the host system's name and release.
void DetectSystem();
// The running-under text set by DetectSystem ("Linux v6.1").
const std::string& RunningUnder();
