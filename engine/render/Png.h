#pragma once
// PNG files in and out, as 8-bit RGBA rows from the top.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace puff {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, first row on top
};

class Png {
 public:
  // Throws LoadError naming the file when it cannot be read or is not a PNG.
  static Image Read(const std::filesystem::path& file);
  // Throws std::runtime_error naming the file when it cannot be written.
  static void Write(const std::filesystem::path& file, const Image& image);
};

}  // namespace puff
