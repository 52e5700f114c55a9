// Little-endian reading and writing of the project file's fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/tvx/ExtendedCodec.h"
#include "engine/support/Errors.h"

namespace seismoterra {

class ByteWriter {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_data.insert(m_data.end(), p, p + size);
  }
  void U8(std::uint8_t v) { m_data.push_back(v); }
  void U16(std::uint16_t v) { Uint(v, 2); }
  void I32(std::int32_t v) { Uint(static_cast<std::uint32_t>(v), 4); }
  void U32(std::uint32_t v) { Uint(v, 4); }
  void I64(std::int64_t v) { Uint(static_cast<std::uint64_t>(v), 8); }
  void F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Uint(bits, 8);
  }
  void Extended(long double v) {
    const ExtendedBytes b = EncodeExtended(v);
    Bytes(b.data(), b.size());
  }
  const std::vector<std::uint8_t>& Data() const { return m_data; }

 private:
  void Uint(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) m_data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> m_data;
};

// Reads from a buffer; running past its end raises EFileFormatError.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  const std::uint8_t* Take(std::size_t size) {
    if (size > m_size - m_pos) throw EFileFormatError();
    const std::uint8_t* p = m_data + m_pos;
    m_pos += size;
    return p;
  }
  std::uint8_t U8() { return *Take(1); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Uint(2)); }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Uint(4))); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Uint(4)); }
  std::int64_t I64() { return static_cast<std::int64_t>(Uint(8)); }
  double F64() {
    const std::uint64_t bits = Uint(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  long double Extended() {
    ExtendedBytes b;
    std::memcpy(b.data(), Take(b.size()), b.size());
    return DecodeExtended(b);
  }
  std::size_t Remaining() const { return m_size - m_pos; }

 private:
  std::uint64_t Uint(int size) {
    const std::uint8_t* p = Take(static_cast<std::size_t>(size));
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
  }
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

}  // namespace seismoterra
