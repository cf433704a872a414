// The number text against the reference written with the C library's printf and strtod: the same
// text for every value, over millions of random and chosen values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/number.h"
#include "text/number_reference.h"

namespace chemrep {
namespace {

// Unoptimised and sanitizer builds check a tenth of the random values, so that their run stays short.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kShare = 10;
#else
constexpr int kShare = 1;
#endif
constexpr int Count(int n) { return n / kShare; }

// Counts the values whose texts differ and keeps the first few to show.
class Differences {
 public:
  template <typename What>
  void Check(const std::string& got, const std::string& want, What what) {
    ++checked_;
    if (got == want) return;
    if (shown_.size() < 10) shown_.push_back(what() + ": \"" + got + "\", reference \"" + want + "\"");
    ++count_;
  }
  long checked() const { return checked_; }
  ::testing::AssertionResult None() const {
    if (count_ == 0) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << count_ << " of " << checked_ << " texts differ:";
    for (const auto& s : shown_) failure << "\n  " << s;
    return failure;
  }

 private:
  long checked_ = 0;
  long count_ = 0;
  std::vector<std::string> shown_;
};

std::string Hex(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

void CheckSingle(Differences& d, float v) {
  d.Check(StrSingle(v), reference::StrSingle(v), [&] { return "StrSingle(" + Hex(v) + ")"; });
  d.Check(StrSingleFit(v, 9), reference::StrSingleFit(v, 9), [&] { return "StrSingleFit(" + Hex(v) + ", 9)"; });
}

void CheckDouble(Differences& d, double v) {
  d.Check(StrDouble(v), reference::StrDouble(v), [&] { return "StrDouble(" + Hex(v) + ")"; });
}

// The masks a laboratory sets for its results, and the program's own.
const char* const kMasks[] = {"########", "######", "######.#", "#####.##", "####.###", "#.###", "##.#",
                              "#",        ".##",    "###.####", "##########.#####", "####"};

void CheckMasks(Differences& d, double v) {
  for (const char* mask : kMasks)
    d.Check(FormatMask(v, mask), reference::FormatMask(v, mask),
            [&] { return "FormatMask(" + Hex(v) + ", " + mask + ")"; });
}

// Every power of two of the type, with its neighbours on both sides and both signs.
template <typename T>
std::vector<T> PowersOfTwoAndNeighbours() {
  std::vector<T> values;
  const int lowest = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
  for (int e = lowest; e < std::numeric_limits<T>::max_exponent; ++e) {
    const T p = std::ldexp(T(1), e);
    T below = p, above = p;
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, T(0));
      above = std::nextafter(above, std::numeric_limits<T>::infinity());
      for (T v : {below, above}) values.insert(values.end(), {v, -v});
    }
    values.insert(values.end(), {p, -p});
  }
  return values;
}

TEST(NumberTextMatchesReference, RandomSinglesAndEveryPowerOfTwo) {
  Differences d;
  std::mt19937_64 random(17);
  for (int i = 0; i < Count(1'000'000); ++i) CheckSingle(d, std::bit_cast<float>(static_cast<uint32_t>(random())));
  // Values the way amounts look: a few digits around the decimal point.
  std::uniform_real_distribution<double> magnitude(-8, 12);
  for (int i = 0; i < Count(300'000); ++i) CheckSingle(d, static_cast<float>(std::pow(10.0, magnitude(random))));
  for (float v : PowersOfTwoAndNeighbours<float>()) CheckSingle(d, v);
  // Subnormals from the smallest up, zeros, the ends of the range, and what is no number.
  for (uint32_t bits = 1; bits < 0x01000000u; bits = bits * 5 / 4 + 1) CheckSingle(d, std::bit_cast<float>(bits));
  for (float v : {0.0f, -0.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()})
    CheckSingle(d, v);
  EXPECT_GT(d.checked(), Count(2'600'000));
  EXPECT_TRUE(d.None());
}

TEST(NumberTextMatchesReference, RandomDoublesAndEveryPowerOfTwo) {
  Differences d;
  std::mt19937_64 random(1717);
  for (int i = 0; i < Count(500'000); ++i) CheckDouble(d, std::bit_cast<double>(random()));
  std::uniform_real_distribution<double> magnitude(-20, 20);
  for (int i = 0; i < Count(200'000); ++i) CheckDouble(d, std::pow(10.0, magnitude(random)));
  for (double v : PowersOfTwoAndNeighbours<double>()) CheckDouble(d, v);
  for (double v : {0.0, -0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    CheckDouble(d, v);
  EXPECT_TRUE(d.None());
}

TEST(NumberTextMatchesReference, MasksAtEveryRoundingBoundary) {
  Differences d;
  // For each count of decimals: the halves between two printed values (k + 0.5) / 10^decimals, the
  // doubles nearest them on both sides, for small k and for k at every power of ten up to past the
  // widest mask; both signs.
  for (int decimals = 0; decimals <= 5; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    auto around = [&](double k) {
      const double half = (k + 0.5) / scale;
      double below = half, above = half;
      CheckMasks(d, half);
      CheckMasks(d, -half);
      for (int step = 0; step < 2; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, HUGE_VAL);
        for (double v : {below, above, -below, -above}) CheckMasks(d, v);
      }
    };
    for (int k = 0; k < Count(3000); ++k) around(k);
    for (double k = 10; k < 1e17; k *= 10)
      for (double j : {-1.0, 0.0, 1.0, 4.0}) around(k + j);
  }
  // The fifteenth significant digit, where the value is first taken to 15 digits.
  for (double v : {1.45, 0.145, 2.675, 1.0000000000000049, 9.9999999999999949, 999999.95, 99999999.5, 0.00049999999999999}) {
    CheckMasks(d, v);
    CheckMasks(d, std::nextafter(v, 0.0));
    CheckMasks(d, std::nextafter(v, HUGE_VAL));
  }
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> magnitude(-7, 11);
  for (int i = 0; i < Count(200'000); ++i) CheckMasks(d, (i % 2 ? -1 : 1) * std::pow(10.0, magnitude(random)));
  for (int i = 0; i < Count(50'000); ++i) CheckMasks(d, std::bit_cast<double>(random()));
  for (double v : {0.0, -0.0, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::max(), HUGE_VAL, -HUGE_VAL, std::nan("")})
    CheckMasks(d, v);
  EXPECT_TRUE(d.None());
}

// Whole numbers, which most reported values are (recoveries, values rounded by magnitude): every one up
// to 50,000 and those near each power of ten up to past 10^16, where a double holds no more whole
// numbers one apart.
TEST(NumberTextMatchesReference, WholeNumbersAndShortDecimalsThroughEveryMask) {
  Differences d;
  for (int k = 0; k <= Count(50'000); ++k) {
    CheckMasks(d, k);
    CheckMasks(d, -k);
  }
  for (double p = 10; p < 1e18; p *= 10)
    for (double j : {-3.0, -2.0, -1.0, 0.0, 1.0, 2.0, 5.0})
      for (double v : {p + j, -(p + j), p * 4 + j, p * 9.5 + j}) CheckMasks(d, v);
  // And decimals of one to seven places, as values rounded by magnitude and typed amounts are.
  for (int k = 1; k <= Count(10'000); ++k)
    for (double places : {1e1, 1e2, 1e3, 1e4, 1e6, 1e7}) CheckMasks(d, (k % 2 ? -k : k) / places);
  for (double v : {999999999999999.9, 99999999999999.99, 0.1 + 0.2, 1e-7, 123456789.123456})
    CheckMasks(d, v);
  EXPECT_TRUE(d.None());
}

// Texts as fields and files hold them: blanks, signs, digits, points, exponents with E or D, the
// exponent's own sign and length (also far beyond a double), and what follows a number.
std::string RandomNumberText(std::mt19937_64& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  auto digits = [&](int most) {
    std::string s;
    for (int n = pick(most + 1); n > 0; --n) s += static_cast<char>('0' + pick(10));
    return s;
  };
  std::string t(static_cast<size_t>(pick(3)), pick(4) == 0 ? '\t' : ' ');
  const char* signs[] = {"", "", "-", "+", "--"};
  t += signs[pick(5)];
  t += digits(pick(4) == 0 ? 40 : 8);
  if (pick(2)) t += '.' + digits(pick(4) == 0 ? 30 : 6);
  if (pick(2)) {
    t += "eEdDx"[pick(5)];
    const char* expSigns[] = {"", "+", "-", "-"};
    t += expSigns[pick(4)];
    t += pick(5) == 0 ? std::to_string(280 + pick(80)) : digits(3);
  }
  const char* tails[] = {"", " ", "  ug/L", ".", "E", "1", ",5", "%"};
  t += tails[pick(8)];
  return t;
}

TEST(NumberTextMatchesReference, ValReadsEveryTextAlike) {
  Differences d;
  std::mt19937_64 random(99);
  auto check = [&](const std::string& text) {
    const double got = Val(text), want = reference::Val(text);
    d.Check(Hex(got) + (std::signbit(got) ? " (negative)" : ""), Hex(want) + (std::signbit(want) ? " (negative)" : ""),
            [&] { return "Val(\"" + text + "\")"; });
  };
  for (int i = 0; i < Count(600'000); ++i) check(RandomNumberText(random));
  // Up to 16 digits with the point anywhere and exponents around the range where a number is read
  // by one multiplication or division.
  for (int i = 0; i < Count(300'000); ++i) {
    std::string digits;
    for (int n = 1 + static_cast<int>(random() % 16); n > 0; --n) digits += static_cast<char>('0' + random() % 10);
    const size_t point = random() % (digits.size() + 1);
    const int exponent = static_cast<int>(random() % 61) - 30;
    check(digits.substr(0, point) + "." + digits.substr(point) + "E" + std::to_string(exponent));
    check(digits + "D" + std::to_string(exponent));
  }
  // The texts the program writes itself read back alike.
  for (int i = 0; i < Count(200'000); ++i) {
    const double v = std::bit_cast<double>(random());
    check(StrDouble(v));
    check(StrSingle(static_cast<float>(v)));
  }
  // Underflow to zero keeps the sign; overflow reads as 0; subnormals are read as such.
  for (const char* text : {"1e-400", "-1e-400", "-0", "1D-330", "4.9e-324", "2.4e-324", "2.5e-324", "1e309", "-1D309",
                           "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
                           "999999999999999e22", "999999999999999e-22", "123456789012345E-23", "9007199254740993", "900719925474099.3D1",
                           "", " ", "-", ".", "-.", "+.e5", "E5", " .5", "5.", "1.5D+3", "1.5d3", "1e+", "1e-x"})
    check(text);
  EXPECT_TRUE(d.None());
}

}  // namespace
}  // namespace chemrep
