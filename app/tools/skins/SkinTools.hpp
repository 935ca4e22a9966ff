#pragma once
#include <string>
#include <vector>

// `flasksort skins check [--assets DIR]`, given the words after "skins": draws every ball skin's
// colours through the headless renderer, prints what each looks like lit and shaded and the
// closest pair of each skin for every rule of `kBallColorRules`. Returns the exit status: 0 when
// every skin keeps its colours apart, 1 when one does not or nothing could be drawn, 2 for a
// command that cannot be understood.
int RunSkinTools(const std::vector<std::string>& args);
