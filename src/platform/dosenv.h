// The environment as DOS sees it.
#pragma once

#include <string>

// The value of an environment variable ("" when unset); the name as given, else upper-cased.
std::string DosGetEnv(const std::string& name);
// Sets an environment variable (name upper-cased, as DOS SET does); an empty value removes it.
void DosSetEnv(const std::string& name, const std::string& value);
