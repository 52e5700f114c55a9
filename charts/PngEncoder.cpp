#include "charts/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <QIODevice>
#include <QImage>
#include <QString>
#include <QSysInfo>

namespace seismoterra {

namespace {

// libpng's failures jump back to the setjmp in EncodeRows; nothing is printed.
[[noreturn]] void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void WriteBytes(png_structp png, png_bytep data, size_t length) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  const auto size = static_cast<qint64>(length);
  if (device->write(reinterpret_cast<const char*>(data), size) != size) {
    png_error(png, "write failed");
  }
}

void FlushNothing(png_structp) {}

// Only plain values live here: a failure leaves through longjmp.
bool EncodeRows(png_structp png, png_infop info, const QImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  // A 32-bit RGB pixel is 0xffRRGGBB in the machine's byte order: drop the 0xff byte and, on
  // little-endian machines, take blue, green, red in reverse.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, image.constScanLine(y));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodePng(const QImage& picture, QIODevice* device, QString* error) {
  const QImage image = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, device, WriteBytes, FlushNothing);
    written = EncodeRows(png, info, image);
  }
  png_destroy_write_struct(&png, &info);
  if (!written && error != nullptr) {
    *error = device->errorString().isEmpty() ? QStringLiteral("The PNG picture cannot be made.")
                                             : device->errorString();
  }
  return written;
}

}  // namespace seismoterra
