#pragma once
#include <string>
#include <vector>

// `flasksort levels check|find|solve [N...]|generate|stats ...`, given the words after "levels"
// (the usage is in LevelTools.cpp).
// Returns the exit status: 0 when all is well, 1 when a level is broken or unsolvable, 2 for a
// command that cannot be understood.
int RunLevelTools(const std::vector<std::string>& args);
