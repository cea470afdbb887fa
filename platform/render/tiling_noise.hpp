#pragma once
// Smooth value noise that wraps, so pictures made from it tile without a seam. u and v run
// 0..1 over one tile; `period` is the number of lattice cells across it.
#include <cstdint>

namespace qv::render {

float latticeValue(int x, int y, int period, uint32_t seed);  // 0..1 at a lattice point
float tiledNoise(float u, float v, int period, uint32_t seed);
// Octaves of tiledNoise, each twice as fine and half as strong; 0..1.
float fbm(float u, float v, int period, int octaves, uint32_t seed);
// fbm with its own number of cells each way: streaks that run along v when periodV is the
// smaller, and still wrap.
float fbm(float u, float v, int periodU, int periodV, int octaves, uint32_t seed);

}  // namespace qv::render
