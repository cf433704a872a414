// Reads the values of the database's rows as the results store needs them, whichever system sent them.
#include "store/sql_session.h"

#include <charconv>
#include <cmath>

namespace chemrep {

// Fills the schema text's placeholders for one database system and turns row values into the C++
// types a caller asks for. The integer, number and text readers look first for the type they want,
// convert the others, and throw SqlError on NULL; the optional readers test for NULL first and
// pass anything else to them. Text sent for a number must parse whole, so a mistyped value stops
// the read instead of giving part of itself.
std::string InDialect(std::string_view sql, const SqlDialect& dialect) {
  const std::pair<std::string_view, std::string_view> words[] = {
      {"{id}", dialect.id}, {"{integer}", dialect.integer}, {"{real}", dialect.real}, {"{strict}", dialect.strict}};
  std::string out;
  out.reserve(sql.size() + sql.size() / 4);
  for (size_t i = 0; i < sql.size();) {
    bool replaced = false;
    // A brace that starts none of the four words is copied like any other character. Text put in
    // is not scanned again.
    if (sql[i] == '{') {
      for (const auto& [word, text] : words) {
        if (sql.substr(i, word.size()) == word) {
          out += text;
          i += word.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += sql[i++];
  }
  return out;
}

bool IsNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

int64_t IntegerOf(const SqlValue& v) {
  if (const int64_t* i = std::get_if<int64_t>(&v)) return *i;
  // A fraction is cut toward zero: 2.9 gives 2.
  if (const double* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (const std::string* s = std::get_if<std::string>(&v)) {
    int64_t i = 0;
    const auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), i);
    // from_chars stops at the first character that does not fit, so "12a" gives 12 without an
    // error; the test of end refuses it. Empty text and a value beyond 64 bits come back as
    // errors.
    if (error == std::errc() && end == s->data() + s->size()) return i;
    throw SqlError("the database gave \"" + *s + "\" where an integer belongs");
  }
  throw SqlError("the database gave NULL where an integer belongs");
}

double NumberOf(const SqlValue& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const std::string* s = std::get_if<std::string>(&v)) {
    // PostgreSQL writes the values that are no finite number as NaN, Infinity and -Infinity.
    if (*s == "NaN") return std::nan("");
    if (*s == "Infinity") return HUGE_VAL;
    if (*s == "-Infinity") return -HUGE_VAL;
    double d = 0;
    const auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), d);
    if (error == std::errc() && end == s->data() + s->size()) return d;
    throw SqlError("the database gave \"" + *s + "\" where a number belongs");
  }
  throw SqlError("the database gave NULL where a number belongs");
}

std::string TextOf(const SqlValue& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  // Written this way, the text gives the same double again through NumberOf, infinities included.
  if (const double* d = std::get_if<double>(&v)) return ExactNumberText(*d);
  throw SqlError("the database gave NULL where a text belongs");
}

std::optional<double> OptionalNumberOf(const SqlValue& v) {
  return IsNull(v) ? std::nullopt : std::optional<double>(NumberOf(v));
}

std::optional<std::string> OptionalTextOf(const SqlValue& v) {
  return IsNull(v) ? std::nullopt : std::optional<std::string>(TextOf(v));
}

std::string ExactNumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The longest result takes 24 characters, as in -2.2250738585072014e-308. to_chars adds no
  // ending NUL, so the string is built up to end.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, v);
  return error == std::errc() ? std::string(text, end) : std::string("NaN");
}

}  // namespace chemrep
