// The twelve spots of the winter hunt and what each asks: kills, seconds, head shots and the cash
// a cleared spot pays. The level-objective panel shows them; the winter hunt plays them.
#pragma once

namespace wildpath {

struct SpotObjective {
  int kills;
  float seconds;
  int headShots;
  int cash;
};

/// The objective of spot `index` (0 to 11, as under "levelNum"), or nullptr outside the table.
inline const SpotObjective* spotObjective(int index) {
  static constexpr SpotObjective kSpots[12] = {
      {6, 30, 1, 100},   {8, 45, 2, 150},   {10, 75, 2, 200},  {10, 60, 3, 250}, {12, 90, 3, 300},  {12, 120, 3, 350},
      {15, 150, 3, 400}, {15, 150, 3, 450}, {15, 120, 4, 500}, {11, 60, 5, 550}, {17, 150, 6, 600}, {17, 120, 6, 1000},
  };
  return index >= 0 && index < 12 ? &kSpots[index] : nullptr;
}

}  // namespace wildpath
