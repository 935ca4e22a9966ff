#pragma once

// One ball move: the top ball of flask `from` dropped into flask `to` (indexes in level order).
struct LevelMove {
    int from = 0;
    int to = 0;

    friend bool operator==(const LevelMove&, const LevelMove&) = default;
};
