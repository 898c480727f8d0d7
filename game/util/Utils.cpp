#include "game/util/Utils.h"

#include <stdexcept>

namespace game {

std::vector<int> Utils::DivideIntNumberToPieces(int number,
                                                const std::vector<ChancedPair<int>>& chances) {
  if (chances.empty()) throw std::invalid_argument("chances: the list is empty");
  for (const ChancedPair<int>& pair : chances)
    if (pair.Value() < 1 || !(pair.Weight() >= 0))
      throw std::invalid_argument(
          "chances: every value must be 1 or more and every weight 0 or more");
  std::vector<int> pieces;
  while (number >= 1) {
    int piece = GetRandomObject(chances);
    if (piece > number) {
      pieces.push_back(number);
      break;
    }
    pieces.push_back(piece);
    number -= piece;
  }
  return pieces;
}

}  // namespace game
