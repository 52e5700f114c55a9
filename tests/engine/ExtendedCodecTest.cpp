// The 10-byte x87 extended format: known encodings, exact round trips and arbitrary bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/io/tvx/ExtendedCodec.h"

namespace seismoterra {
namespace {

using Limits = std::numeric_limits<long double>;

// Whether long double is itself the x87 format, so its memory image can serve as a reference.
constexpr bool kNativeX87 = Limits::digits == 64 && Limits::max_exponent == 16384;

ExtendedBytes FromHex(const char* hex) {
  ExtendedBytes b{};
  for (std::size_t i = 0; i < b.size(); ++i) {
    unsigned v = 0;
    std::sscanf(hex + 3 * i, "%2x", &v);
    b[i] = static_cast<std::uint8_t>(v);
  }
  return b;
}

std::string ToHex(const ExtendedBytes& b) {
  std::string s;
  char buf[4];
  for (std::uint8_t v : b) {
    std::snprintf(buf, sizeof buf, "%02X ", v);
    s += buf;
  }
  s.pop_back();
  return s;
}

ExtendedBytes Pack(bool negative, unsigned exponent, std::uint64_t significand) {
  ExtendedBytes b{};
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const unsigned top = (negative ? 0x8000u : 0u) | exponent;
  b[8] = static_cast<std::uint8_t>(top);
  b[9] = static_cast<std::uint8_t>(top >> 8);
  return b;
}

// The memory image of a native x87 long double.
ExtendedBytes NativeBytes(long double v) {
  ExtendedBytes b;
  std::memcpy(b.data(), &v, b.size());
  return b;
}

bool SameValue(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

struct KnownEncoding {
  long double Value;
  const char* Hex;
};

TEST(ExtendedCodecTest, EncodesAndDecodesKnownValues) {
  const KnownEncoding cases[] = {
      {1.0L, "00 00 00 00 00 00 00 80 FF 3F"},
      {10.0L, "00 00 00 00 00 00 00 A0 02 40"},
      {-2.0L, "00 00 00 00 00 00 00 80 00 C0"},
      {0.5L, "00 00 00 00 00 00 00 80 FE 3F"},
      {121.0L, "00 00 00 00 00 00 00 F2 05 40"},
      {0.0L, "00 00 00 00 00 00 00 00 00 00"},
      {-0.0L, "00 00 00 00 00 00 00 00 00 80"},
      {Limits::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
      {-Limits::infinity(), "00 00 00 00 00 00 00 80 FF FF"},
      {0.1L, "CD CC CC CC CC CC CC CC FB 3F"},
      {0.99L, "A4 70 3D 0A D7 A3 70 FD FE 3F"},
      {127.3L, "9A 99 99 99 99 99 99 FE 05 40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hex);
    EXPECT_EQ(ToHex(EncodeExtended(c.Value)), c.Hex);
    EXPECT_TRUE(SameValue(DecodeExtended(FromHex(c.Hex)), c.Value));
  }
}

TEST(ExtendedCodecTest, EncodesTheLimitsOfTheFormat) {
  if (!kNativeX87) GTEST_SKIP() << "long double is not the x87 format";
  const KnownEncoding cases[] = {
      {Limits::max(), "FF FF FF FF FF FF FF FF FE 7F"},
      {Limits::lowest(), "FF FF FF FF FF FF FF FF FE FF"},
      {Limits::min(), "00 00 00 00 00 00 00 80 01 00"},
      {Limits::denorm_min(), "01 00 00 00 00 00 00 00 00 00"},
      {-Limits::denorm_min(), "01 00 00 00 00 00 00 00 00 80"},
      {Limits::min() - Limits::denorm_min(), "FF FF FF FF FF FF FF 7F 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hex);
    EXPECT_EQ(ToHex(EncodeExtended(c.Value)), c.Hex);
    EXPECT_TRUE(SameValue(DecodeExtended(FromHex(c.Hex)), c.Value));
  }
}

// Random bit patterns of every finite class (normal and denormal, both signs, every exponent
// range) decode to a value that encodes back to the same bytes and, on x87, to the same value
// the hardware sees in those bytes.
TEST(ExtendedCodecTest, EveryFiniteValueRoundTripsExactly) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    const bool negative = (random() & 1) != 0;
    const std::uint64_t fraction = random() >> 1;
    ExtendedBytes bytes;
    switch (i % 4) {
      case 0:  // denormal
        bytes = Pack(negative, 0, fraction);
        break;
      case 1:  // near the bottom or the top of the normal range
        bytes = Pack(negative, (random() & 1) != 0 ? 1 + random() % 64 : 0x7FFE - random() % 64,
                     fraction | (1ULL << 63));
        break;
      default:
        bytes = Pack(negative, 1 + random() % 0x7FFE, fraction | (1ULL << 63));
    }
    const long double value = DecodeExtended(bytes);
    ASSERT_EQ(ToHex(EncodeExtended(value)), ToHex(bytes));
    if (kNativeX87) {
      long double native;
      std::memcpy(&native, bytes.data(), bytes.size());
      ASSERT_TRUE(SameValue(value, native)) << ToHex(bytes);
    }
  }
}

TEST(ExtendedCodecTest, ComputedValuesRoundTrip) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double values[] = {pi,
                                -pi,
                                pi * 1e-4000L,
                                1.0L / 3,
                                -2.0L / 3,
                                1e4000L,
                                -1e-4940L,
                                0.99L,
                                6.9L,
                                5.91L,
                                16.4L,
                                4.9L,
                                127.3L,
                                Limits::epsilon(),
                                1 + Limits::epsilon()};
  for (long double v : values) {
    EXPECT_TRUE(SameValue(DecodeExtended(EncodeExtended(v)), v)) << static_cast<double>(v);
    if (kNativeX87) {
      EXPECT_EQ(ToHex(EncodeExtended(v)), ToHex(NativeBytes(v)));
    }
  }
}

TEST(ExtendedCodecTest, NaNIsWrittenAsQuietNaNAndReadBack) {
  const ExtendedBytes b = EncodeExtended(Limits::quiet_NaN());
  EXPECT_EQ(b[8], 0xFF);
  EXPECT_EQ(b[9] & 0x7F, 0x7F);
  EXPECT_EQ(b[7] & 0xC0, 0xC0);  // integer bit and quiet bit
  EXPECT_TRUE(std::isnan(DecodeExtended(b)));
  EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(-Limits::quiet_NaN()))));

  // One canonical NaN, whatever sign or payload the value had.
  EXPECT_EQ(ToHex(b), "00 00 00 00 00 00 00 C0 FF 7F");
  EXPECT_EQ(ToHex(EncodeExtended(-Limits::quiet_NaN())), ToHex(b));
  EXPECT_EQ(ToHex(EncodeExtended(DecodeExtended(Pack(true, 0x7FFF, (1ULL << 63) | 1)))), ToHex(b));
}

// Bytes no FPU writes still decode to something definite.
TEST(ExtendedCodecTest, DecodesIrregularEncodings) {
  struct Case {
    const char* Name;
    ExtendedBytes Bytes;
    long double Expected;  // NaN: expect a NaN
  };
  const long double nan = Limits::quiet_NaN();
  const Case cases[] = {
      // Integer bit set with exponent 0: same scale as a denormal.
      {"pseudo-denormal", Pack(false, 0, 1ULL << 63), std::ldexp(1.0L, -16382)},
      // Integer bit clear with a normal exponent: the number its bits describe.
      {"unnormal", Pack(false, 0x3FFF, 1ULL << 62), 0.5L},
      {"negative unnormal", Pack(true, 0x4000, 3ULL << 61), -1.5L},
      {"unnormal zero", Pack(false, 0x1234, 0), 0.0L},
      {"pseudo-infinity", Pack(false, 0x7FFF, 0), nan},
      {"pseudo-NaN", Pack(false, 0x7FFF, 1), nan},
      {"signalling NaN", Pack(true, 0x7FFF, (1ULL << 63) | 1), nan},
      {"all ones", Pack(true, 0x7FFF, ~0ULL), nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const long double v = DecodeExtended(c.Bytes);
    if (std::isnan(c.Expected)) {
      EXPECT_TRUE(std::isnan(v));
    } else {
      EXPECT_TRUE(SameValue(v, c.Expected)) << static_cast<double>(v);
      // Written back in the normal form.
      EXPECT_TRUE(SameValue(DecodeExtended(EncodeExtended(v)), c.Expected));
    }
  }
}

}  // namespace
}  // namespace seismoterra
