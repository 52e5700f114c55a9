// Fuzz entry point for reading a project file and writing it back.
//
// For every input the reader takes, the bytes the writer produces must be the input's own bytes,
// walked field by field here independently of the reader, except where the file format itself
// normalises a field:
//   - the header is written afresh: title padding zero, version "3.2";
//   - a flag byte is written as 0 or 1, a logo size of 0 or less as 0, a negative layer count as
//     0, an ordinal outside its enumeration as 0, and the soil classes of files before 3.2 shifted;
//   - every NaN is written as the one canonical NaN, and an extended value in a form that is not
//     the canonical encoding of its number (pseudo-denormals, unnormals) as that encoding;
//   - anything after the last layer is dropped.
// Any other difference is a fault (lost or changed data) and aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/io/tvx/ExtendedCodec.h"
#include "engine/io/tvx/ProjectFile.h"
#include "engine/model/LiqData.h"
#include "engine/support/Errors.h"

namespace {

using namespace seismoterra;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderSize = 64;
constexpr char kTitle[] = "Tellurivision Seismoterraprofilanalyzer";
constexpr char kVersion[] = "3.2";
constexpr std::uint8_t kFirstShiftedSoilClass = lpus100Perc;
constexpr int kBrushStyleCount = bsDiagCross + 1;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;

// The expected output, built while walking the input. The reader has accepted the input, so
// every field is there.
class Expectation {
 public:
  Expectation(const std::uint8_t* data, std::size_t size) : m_in(data), m_size(size) {}

  void Header() {
    std::uint8_t header[kHeaderSize] = {};
    header[0] = sizeof kTitle - 1;
    std::memcpy(header + 1, kTitle, sizeof kTitle - 1);
    header[51] = sizeof kVersion - 1;
    std::memcpy(header + 52, kVersion, sizeof kVersion - 1);
    m_out.insert(m_out.end(), header, header + kHeaderSize);
    m_pos = kHeaderSize;
  }
  void Copy(std::size_t size) {
    const std::uint8_t* p = Take(size);
    m_out.insert(m_out.end(), p, p + size);
  }
  void Text() {
    const std::uint8_t* length = Take(2);
    m_out.insert(m_out.end(), length, length + 2);
    Copy(length[0] | length[1] << 8);
  }
  void Picture() {
    const std::int64_t size = static_cast<std::int64_t>(Uint(8));
    Put(size > 0 ? static_cast<std::uint64_t>(size) : 0, 8);
    if (size > 0) Copy(static_cast<std::size_t>(size));
  }
  void Flag() { m_out.push_back(*Take(1) != 0 ? 1 : 0); }
  void Ordinal(int count, bool shifted = false) {
    unsigned ordinal = *Take(1);
    if (shifted && ordinal >= kFirstShiftedSoilClass) ++ordinal;
    m_out.push_back(ordinal < static_cast<unsigned>(count) ? static_cast<std::uint8_t>(ordinal)
                                                           : 0);
  }
  void Extended() {
    ExtendedBytes b;
    std::memcpy(b.data(), Take(b.size()), b.size());
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    const unsigned exponent = (b[8] | b[9] << 8) & 0x7FFFu;
    const bool integerBit = (significand & kIntegerBit) != 0;
    const bool canonical = exponent == 0x7FFF ? significand == kIntegerBit  // an infinity
                                              : integerBit == (exponent != 0);
    if (exponent == 0x7FFF && !canonical) {
      b = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};  // the canonical NaN
    } else if (!canonical) {
      b = EncodeExtended(DecodeExtended(b));
    }
    m_out.insert(m_out.end(), b.begin(), b.end());
  }
  std::int32_t LayerCount() {
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(Uint(4)));
    Put(static_cast<std::uint32_t>(count < 0 ? 0 : count), 4);
    return count;
  }
  const Bytes& Result() const { return m_out; }

 private:
  const std::uint8_t* Take(std::size_t size) {
    // The reader took this input, so a field running past the end is a fault of the reader.
    if (size > m_size - m_pos) std::abort();
    const std::uint8_t* p = m_in + m_pos;
    m_pos += size;
    return p;
  }
  std::uint64_t Uint(int size) {
    const std::uint8_t* p = Take(static_cast<std::size_t>(size));
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
  }
  void Put(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  const std::uint8_t* m_in;
  std::size_t m_size;
  std::size_t m_pos = 0;
  Bytes m_out;
};

Bytes ExpectedBytes(const std::uint8_t* data, std::size_t size, bool olderFormat) {
  Expectation e(data, size);
  e.Header();
  e.Text();     // Organization
  e.Picture();  // Logo
  e.Text();     // ProjectName
  e.Text();     // JobNumber
  e.Text();     // AnalysisBy
  e.Copy(8);    // ProjectDate
  e.Copy(1);    // Units
  // PGA .. ReservedValue
  for (int i = 0; i < 9; ++i) e.Extended();
  e.Flag();  // LinerCorrection
  e.Flag();  // SlopingGround
  const std::int32_t count = e.LayerCount();
  for (std::int32_t i = 0; i < count; ++i) {
    e.Ordinal(kMaterialTypeCount);
    e.Ordinal(kUSCSCount, olderFormat);
    e.Ordinal(kConsistencyCount);
    for (int j = 0; j < 4; ++j) e.Extended();  // BottomDepth, NField, FinesContent, EnergyRatio
    e.Copy(4);                                 // FillColor
    e.Ordinal(kBrushStyleCount);
    e.Ordinal(kFlagsCount);
  }
  return e.Result();
}

double FixedDate() {
  return 45000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TLiqData project;
  project.Reset(FixedDate());
  try {
    ReadProjectBytes(project, data, size);
  } catch (const EFileFormatError&) {
    return 0;
  }
  const bool olderFormat = LoadedFormatVersion() < 3.2L;
  const Bytes written = WriteProjectBytes(project);
  const Bytes expected = ExpectedBytes(data, size, olderFormat);
  if (written != expected) {
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    std::fprintf(stderr, "round trip differs at byte %zu (written %zu bytes, expected %zu)\n", at,
                 written.size(), expected.size());
    std::abort();
  }
  return 0;
}
