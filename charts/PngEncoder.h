// PNG encoding of drawn pictures, tuned for speed: libpng straight, so that the row filter can
// be chosen (Qt's PNG writer always lets libpng try every filter on every row, which costs more
// than the compression itself).
#pragma once

class QImage;
class QIODevice;
class QString;

namespace seismoterra {

// Writes the picture's colours (any transparency is dropped) to device as an 8-bit RGB PNG:
// lossless, each row stored as its difference from the row above (long runs of one colour, as
// drawings have, become runs of zeros) and compressed with zlib's fastest level in run-length
// mode. The file also carries the picture's resolution. False, with a message when error is
// given, when the device refuses the bytes.
bool EncodePng(const QImage& picture, QIODevice* device, QString* error);

}  // namespace seismoterra
