#pragma once

#include "WheelDesigner.h"

#include <optional>
#include <vector>

// Starts taken from a known structure rather than searched for. The Steiner system S(3,6,22)
// (the small Witt design) has 77 blocks of 6 on 22 points with every 3 points in exactly one
// block: a wheel for k = 6, t = m = 3, v = 22 at the Schönheim bound itself, which no local
// search started from a greedy wheel comes near. It is read off the extended binary Golay
// code: the 759 words of weight 8 are the blocks of S(5,8,24), and those holding two fixed
// points, less those points, are the blocks of S(3,6,22).
namespace WheelDesign {

// The 77 blocks of S(3,6,22) on the numbers 1..22.
std::vector<Mask> WittBlocks22();

// A full wheel for the choice built from S(3,6,22), when the choice is k = 6, t = m = 3 and a
// pool of 7 to 22: the design with the numbers above v taken out, each block that lost some
// filled up again with the lowest numbers it lacks, duplicates dropped. Nothing otherwise.
std::optional<std::vector<Mask>> WittStart(const Choice &c);

} // namespace WheelDesign
