/*
 * Keeps one random id per data folder: a valid stored id is returned as it is, while an invalid
 * one is moved aside and replaced by a new id, stored before it is returned.
 */
#include "engine/analytics/InstallId.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <random>

#include "engine/core/DataFolder.h"

namespace puff {

bool InstallId::IsValid(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           // The casts matter: a negative char is undefined input for these functions.
           return std::isxdigit(static_cast<unsigned char>(c)) &&
                  !std::isupper(static_cast<unsigned char>(c));
         });
}

std::string InstallId::LoadOrCreate(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "analytics-install-id";
  if (std::filesystem::exists(file)) {
    std::string id;
    // getline drops the line end written after the id, which would otherwise fail the length
    // check.
    std::getline(std::ifstream(file), id);
    if (IsValid(id)) return id;
    MoveAside(file);
  }
  std::random_device device;
  std::string id;
  constexpr std::array kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  for (int i = 0; i < 32; ++i) id += kDigits[device() % 16];
  WriteFileAtomically(file, id + "\n");
  return id;
}

}  // namespace puff
