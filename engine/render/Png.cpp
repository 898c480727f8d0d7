/*
 * Reads and writes PNG files through libpng's simplified API, turning its error messages into
 * exceptions that name the file.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <stdexcept>

#include "engine/core/FieldSource.h"

namespace puff {

Image Png::Read(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str()))
    throw LoadError(file.string() + ": not a readable PNG file (" + png.message + ")");
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // The size depends on png.format, so the format must be set first.
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // Row stride 0 means tightly packed rows, top row first.
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    std::string why = png.message;
    png_image_free(&png);
    throw LoadError(file.string() + ": broken PNG data (" + why + ")");
  }
  return image;
}

void Png::Write(const std::filesystem::path& file, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // libpng gets a bare pointer without a length, so rgba must hold width * height * 4 bytes: 16
  // for a 2 x 2 image.
  if (!png_image_write_to_file(&png, file.c_str(), 0, image.rgba.data(), 0, nullptr))
    throw std::runtime_error(file.string() + ": cannot write PNG (" + png.message + ")");
}

}  // namespace puff
