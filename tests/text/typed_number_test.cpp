// Typed answers: a number only when all of the answer is one.
#include "text/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chemrep {
namespace {

struct TypedCase {
  std::string answer;
  NumberKind kind;
  std::optional<double> value;
};

TEST(TypedNumber, ReadsOnlyAnswersThatAreWhollyANumberOfTheirKind) {
  const TypedCase cases[] = {
      {"12", NumberKind::Whole, 12.0},
      {"  7  ", NumberKind::Whole, 7.0},
      {"-3", NumberKind::Whole, -3.0},
      {"+4", NumberKind::Whole, 4.0},
      {"1.5", NumberKind::Whole, std::nullopt},  // a count has no fraction
      {"1e3", NumberKind::Whole, std::nullopt},
      {"x", NumberKind::Whole, std::nullopt},
      {"zz", NumberKind::Whole, std::nullopt},
      {"3 4", NumberKind::Whole, std::nullopt},  // two numbers
      {"", NumberKind::Whole, std::nullopt},
      {"   ", NumberKind::Whole, std::nullopt},
      {"-", NumberKind::Whole, std::nullopt},
      {"1.5", NumberKind::Decimal, 1.5},
      {".5", NumberKind::Decimal, 0.5},
      {"5.", NumberKind::Decimal, 5.0},
      {" 2.5E-3 ", NumberKind::Decimal, 2.5e-3},
      {"1d2", NumberKind::Decimal, 100.0},  // a D exponent, as older instruments write it
      {"1,5", NumberKind::Decimal, std::nullopt},  // a decimal comma would be read as 1
      {"2x", NumberKind::Decimal, std::nullopt},
      {"abc", NumberKind::Decimal, std::nullopt},
      {".", NumberKind::Decimal, std::nullopt},
      {"1e", NumberKind::Decimal, std::nullopt},
      {"e5", NumberKind::Decimal, std::nullopt},
      {"1e999", NumberKind::Decimal, std::nullopt},  // beyond a double
      {"0x10", NumberKind::Decimal, std::nullopt},
      {"inf", NumberKind::Decimal, std::nullopt},
      {"nan", NumberKind::Decimal, std::nullopt},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\"");
    const std::optional<double> value = ReadNumber(c.answer, c.kind);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

}  // namespace
}  // namespace chemrep
