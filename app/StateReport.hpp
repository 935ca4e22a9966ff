#pragma once
#include "engine/json/Json.hpp"

// Adds the game as a player sees it to a protocol answer.
void ReportState(engine::Json& answer);
