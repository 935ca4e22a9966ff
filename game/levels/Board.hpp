#pragma once
#include <string>
#include <vector>

// A board, as a level starts it and as play leaves it: a string per flask in flask order, bottom
// ball first, one character per ball (a letter per colour), "" for an empty flask.
using Board = std::vector<std::string>;
