#pragma once
#include <cstdint>
#include <filesystem>

// `flasksort levels generate`: fills the catalogue of the assets folder `out` up to `count`
// levels, keeping the levels it already has and appending new ones to its pack
// (LevelGenerator, from `seed`, measuring on `threads` threads). Returns the exit status: 0, or 1
// with the reason on stderr.
int GenerateLevels(const std::filesystem::path& out, int count, uint64_t seed, int threads);

// `flasksort levels stats`: every level's difficulty as CSV on stdout, one row a level.
int PrintLevelStats(const std::filesystem::path& assets, int threads);
