// The project logo: the bytes of a complete JPEG file, decoded with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace seismoterra {

// Raised when bytes are not a decodable JPEG file or a picture cannot be encoded.
class EPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decoded pixels, 8-bit RGB, rows top to bottom without padding.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 3 bytes
};

class JpegPicture {
 public:
  // Takes the bytes of a JPEG file after checking that they decode; raises EPictureError otherwise.
  static JpegPicture FromJpegBytes(std::vector<std::uint8_t> bytes);
  // Reads a JPEG file; raises EPictureError for a file that is missing or not a JPEG.
  static JpegPicture FromFile(const std::string& fileName);
  // Encodes RGB pixels as a JPEG file (quality 90).
  static JpegPicture FromRgb(const RgbImage& image);

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  RgbImage Decode() const;

 private:
  JpegPicture() = default;
  std::vector<std::uint8_t> m_bytes;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace seismoterra
