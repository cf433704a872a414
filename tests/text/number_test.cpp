// Number text: reading numbers, writing singles and doubles as the files hold them, and print masks.
#include "text/number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace chemrep {
namespace {

TEST(NumberVal, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},       {"  -3.2abc", -3.2}, {"abc", 0.0},         {"", 0.0},      {".5", 0.5},
      {"1E3", 1000.0},      {"1D2", 100.0},      {"1E", 1.0},          {"+7", 7.0},    {"-", 0.0},
      {"1e999", 0.0},       {" 1.25E-06", 1.25e-6}, {"       0 ", 0.0}, {"12 34", 12.0}, {"1.2.3", 1.2},
      {"\t4", 4.0},         {"-.25", -0.25},     {" 1.235E12", 1.235e12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// Every number text reads as the double nearest to it, the number a full reading of its digits, point
// and exponent gives: short ones (read at once) and long ones alike, leading zeros, exponents with E
// and D, signs and blanks in front.
TEST(NumberVal, ReadsTheNearestDouble) {
  std::mt19937 random(20261225);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int k = 0; k < 50000; ++k) {
    std::string digits;
    const int count = 1 + pick(20);
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + (i == 0 && pick(3) == 0 ? 0 : pick(10)));
    std::string number = digits;
    if (pick(2)) number.insert(static_cast<size_t>(pick(count + 1)), ".");
    std::string exponent;
    if (pick(2)) {
      exponent = std::string(pick(3) ? "" : "-") + std::to_string(pick(pick(2) ? 30 : 100));
      if (pick(4) == 0) exponent = "+" + exponent;
    }
    if (number == ".") number = "0.";
    const std::string letter = exponent.empty() ? "" : std::string(1, "eEdD"[pick(4)]);
    const bool negative = pick(2);
    const std::string text = std::string(static_cast<size_t>(pick(3)), ' ') + (negative ? "-" : pick(2) ? "+" : "") +
                             number + letter + exponent + (pick(2) ? "  " : "x");
    const std::string full = number + (exponent.empty() ? "" : "e" + exponent);
    double expected = 0.0;
    std::from_chars(full.data(), full.data() + full.size(), expected);
    ASSERT_EQ(Val(text), negative ? -expected : expected) << '"' << text << '"';
  }
}

TEST(NumberInt, IsTheFloor) {
  EXPECT_EQ(Int(2.5), 2.0);
  EXPECT_EQ(Int(-2.5), -3.0);
  EXPECT_EQ(Int(-0.0001), -1.0);
  EXPECT_EQ(Int(7.0), 7.0);
}

TEST(NumberRoundHalfEven, HalvesGoToEvenAndHugeValuesAreHeld) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
  EXPECT_EQ(RoundHalfEven(1e300), LONG_MAX);
  EXPECT_EQ(RoundHalfEven(-1e300), LONG_MIN);
  EXPECT_EQ(RoundHalfEven(9223372036854775808.0), LONG_MAX);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(NumberSingle, HoldsOutOfRangeValuesAtTheLargestSingle) {
  EXPECT_EQ(Single(1e300), FLT_MAX);
  EXPECT_EQ(Single(-1e300), -FLT_MAX);
  EXPECT_EQ(Single(0.1), 0.1f);
  EXPECT_EQ(Single(std::nan("")), 0.0f);
}

TEST(NumberStrInt, LeadingBlankForTheSign) {
  EXPECT_EQ(StrInt(3), " 3");
  EXPECT_EQ(StrInt(0), " 0");
  EXPECT_EQ(StrInt(-3), "-3");
  EXPECT_EQ(StrInt(12345), " 12345");
}

TEST(NumberStrSingle, ShortestTextOfAtMostSevenDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12.5f, " 12.5"},
      {0.25f, " .25"},
      {-0.25f, "-.25"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.1f, " .1"},
      {100.0f, " 100"},
      {-7.0f, "-7"},
      {123.456f, " 123.456"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1234567.0f, " 1234567"},
      {1200000.0f, " 1200000"},
      {0.0000125f, " .0000125"},
      {0.0000001f, " .0000001"},
      // Values that need more than 7 digit positions take an exponent.
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {-16777216.0f, "-1.677722E+07"},
      {0.00000125f, " 1.25E-06"},
      {1e-8f, " 1E-08"},
      {1e30f, " 1E+30"},
      {FLT_MAX, " 3.402823E+38"},
      {INFINITY, " 3.402823E+38"},
      {-INFINITY, "-3.402823E+38"},
      // Single-precision arithmetic that lands on the float of a short decimal prints that decimal.
      {1.1f * 1.1f, " 1.21"},
      {Single(Val("4.56")) * 10.0f, " 45.6"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrSingle(c.value), c.text) << c.value;
}

// Any decimal of up to six significant digits survives the trip into a single and back to text.
TEST(NumberStrSingle, SixDigitDecimalsComeBackUnchanged) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> mantissa(1, 999999), scale(0, 9), sign(0, 1);
  for (int i = 0; i < 20000; ++i) {
    const int m = mantissa(random);
    const int s = scale(random);  // digits after the point
    const bool negative = sign(random) == 1;
    std::string digits = std::to_string(m);
    // Canonical text: point inserted s places from the right, zeros added in front as needed.
    std::string text;
    if (s == 0) {
      text = digits;
    } else {
      if (static_cast<int>(digits.size()) <= s) digits = std::string(s - digits.size(), '0') + digits;
      text = digits.substr(0, digits.size() - s) + "." + digits.substr(digits.size() - s);
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    const std::string expected = (negative ? "-" : " ") + text;
    const float value = std::strtof(expected.c_str(), nullptr);
    const std::string got = StrSingle(value);
    if (got.find('E') != std::string::npos) continue;  // more than 7 digit positions: exponent form
    ASSERT_EQ(got, expected) << "from " << expected;
  }
}

// Every single reads back within half a unit of its seventh significant digit.
TEST(NumberStrSingle, ReadsBackWithinSevenDigits) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> exponent(-12.0, 12.0);
  for (int i = 0; i < 20000; ++i) {
    const float v = static_cast<float>(std::pow(10.0, exponent(random)));
    const std::string text = StrSingle(v);
    ASSERT_EQ(text[0], ' ');
    const double back = Val(text);
    ASSERT_LE(std::fabs(back - v), 5.000001e-7 * std::fabs(v) + 1e-45) << text;
    int significant = 0;
    bool started = false;
    for (char c : text) {
      if (c == 'E') break;
      if (c >= '1' && c <= '9') started = true;
      if (started && c >= '0' && c <= '9') ++significant;
    }
    ASSERT_LE(significant, 7) << text;
  }
}

TEST(NumberStrDouble, SixteenDigitsAndExponentWithD) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1, " .1"},
      {-2.5, "-2.5"},
      {0.0, " 0"},
      {1.0 / 3.0, " .3333333333333333"},
      {123456789012.0, " 123456789012"},
      {1e20, " 1D+20"},
      {1.5e-20, " 1.5D-20"},
      {45.0, " 45"},
      {1234567890123456.0, " 1234567890123456"},
      {12345678901234567.0, " 1.234567890123457D+16"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrDouble(c.value), c.text) << c.value;
}

// Amount texts are kept in 9 characters: a cut must never change the magnitude of a number.
TEST(NumberStrSingleFit, NineCharacterAmountTexts) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12.5f, " 12.5"},
      {-0.25f, "-.25"},
      {0.0f, " 0"},
      {1e-8f, " 1E-08"},
      {12345678.0f, " 12345680"},
      {-12345678.0f, "-12345680"},
      {99999992.0f, " 99999990"},
      {123456789.0f, " 1.2346E8"},
      {1.234567e-5f, " 1.235E-5"},
      {-1.234567e-5f, "-1.235E-5"},
      {FLT_MAX, " 3.403E38"},
      {-FLT_MAX, "-3.403E38"},
      {2.5e-40f, " 2.5E-40"},
  };
  for (const Case& c : cases) {
    const std::string text = StrSingleFit(c.value, 9);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_LE(text.size(), 9u);
    if (c.value != 0.0f) {
      EXPECT_NEAR(Val(text) / c.value, 1.0, 5e-4) << text;
    }
  }
}

// A scaled amount is used as the number its 9 characters of text read as: reading it without the text
// must give that number to the last bit, for the amounts a lab sees and for single values of every
// magnitude (exponents, the subnormals, the values whose text is cut to fit).
TEST(NumberSingleFitValue, IsWhatTheFittedTextReadsAs) {
  std::vector<float> values = {0.0f, -0.0f, 12.5f, -0.25f, 0.1f, 0.3f, 1.1f, 12.3f, 66.6f, 0.0123f, 1e-8f, 12345678.0f,
                               -12345678.0f, 99999992.0f, 123456789.0f, 1.234567e-5f, FLT_MAX, -FLT_MAX, 2.5e-40f,
                               FLT_MIN, 1234567.0f, 0.0000125f, 9999999.0f, 1e7f};
  std::mt19937 random(20261225);
  std::uniform_int_distribution<uint32_t> bits;
  std::uniform_int_distribution<int> amount(0, 9999999);
  std::uniform_int_distribution<int> places(0, 7);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
    // An amount of up to 7 digits as an instrument prints it, and times a base multiplier.
    const float typed = static_cast<float>(amount(random) / std::pow(10.0, places(random)));
    values.insert(values.end(), {typed, -typed, typed * 2.5f, typed * 0.001f});
  }
  for (const float v : values) {
    ASSERT_EQ(SingleFitValue(v, 9), Val(StrSingleFit(v, 9))) << v << ": " << StrSingleFit(v, 9);
  }
}

TEST(NumberFormatMask, PrintUsingMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* text;
  } cases[] = {
      // Rounding boundaries: a half goes away from zero.
      {0.05, "#####.#", "    0.1"},
      {0.04999, "#####.#", "    0.0"},
      {2.5, "########", "       3"},
      {3.5, "########", "       4"},
      {2.4999, "########", "       2"},
      {-2.5, "########", "      -3"},
      {0.125, "#.##", "0.13"},
      {1.45, "##.#", " 1.5"},
      {0.0005, "####.###", "   0.001"},
      {0.00049, "####.###", "   0.000"},
      {0.000005, "##.#####", " 0.00001"},
      {101.6, "########", "     102"},
      {0.005, "####.###", "   0.005"},
      {0.005, "#####.##", "    0.01"},
      // Zero, the leading zero and the minus sign.
      {0.0, "######.#", "     0.0"},
      {0.0, "########", "       0"},
      {0.5, "#.###", "0.500"},
      {-0.5, "#.###", "-.500"},
      {-0.5, "##.#", "-0.5"},
      {-0.04, "#####.#", "    0.0"},
      {-0.4, "####", "   0"},
      {-0.6, "####", "  -1"},
      {0.3, "#####.##", "    0.30"},
      {1e-20, "#####.##", "    0.00"},
      {0.5, ".##", ".50"},
      {12.3456, "###.####", " 12.3456"},
      {5.0, "####", "   5"},
      {99999999.0, "########", "99999999"},
      {-9999999.0, "########", "-9999999"},
      {1234.5678, "####.###", "1234.568"},
      // Too large for the mask: "%" and the number in full.
      {-99999999.0, "########", "%-99999999"},
      {9.96, "#.#", "%10.0"},
      {123.45, "##.#", "%123.5"},
      {12345678.0, "####", "%12345678"},
      {1234567.0, "######.#", "%1234567.0"},
      {999999.96, "######.#", "%1000000.0"},
      {-0.5, ".##", "%-.50"},
      {1e20, "########", "%100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// Every value that fits prints exactly in the mask's width, and reads back as the value rounded.
TEST(NumberFormatMask, FitsTheWidthAndReadsBackRounded) {
  const char* masks[] = {"########", "######.#", "#####.##", "####.###", "###.####", "##.#####"};
  std::mt19937 random(99);
  std::uniform_real_distribution<double> exponent(-6.0, 7.5);
  for (const char* mask : masks) {
    const int decimals = static_cast<int>(std::string(mask).size() - std::string(mask).find('.') - 1);
    const int places = std::string(mask).find('.') == std::string::npos ? 0 : decimals;
    for (int i = 0; i < 5000; ++i) {
      const double v = std::pow(10.0, exponent(random));
      const std::string text = FormatMask(v, mask);
      if (text[0] == '%') {
        const double limit = std::pow(10.0, std::string(mask).find('.') == std::string::npos
                                                ? 8
                                                : static_cast<int>(std::string(mask).find('.')));
        ASSERT_GE(v, limit - 0.5 * std::pow(10.0, -places)) << mask << " " << v;
        continue;
      }
      ASSERT_EQ(text.size(), std::string(mask).size()) << mask << " " << v;
      ASSERT_NEAR(Val(text), v, 0.5000001 * std::pow(10.0, -places) + 1e-9 * v) << mask << " " << text;
    }
  }
}

TEST(NumberFormatMask, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(FormatMask(INFINITY, "####"), "%INF");
  EXPECT_EQ(FormatMask(-INFINITY, "####"), "%-INF");
  EXPECT_EQ(FormatMask(std::nan(""), "####"), "%NAN");
}

}  // namespace
}  // namespace chemrep
