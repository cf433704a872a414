// CSV text as spreadsheets and LIMS imports read it: quoting only where a field needs it, CR LF records,
// code page 437 text in UTF-8.
#include "text/csv.h"

#include <gtest/gtest.h>

namespace chemrep::testing {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"BENZENE", "BENZENE"},
      {"", ""},
      {" 12.5 ", " 12.5 "},                                      // blanks are data, not a reason to quote
      {"1,2-DICHLOROETHANE", "\"1,2-DICHLOROETHANE\""},
      {"2\" PIPE", "\"2\"\" PIPE\""},                            // a quote is doubled
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nend", "\"line\nend\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    std::string record = "L26-1,";  // a field added to a record keeps what came before it
    AppendCsvField(record, c.text);
    EXPECT_EQ(record, std::string("L26-1,") + c.field) << c.text;
  }
  EXPECT_EQ(CsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

// A text a spreadsheet would evaluate as a formula is written as text; a number is still a number.
TEST(Csv, TextThatWouldBeAFormulaIsKeptAsText) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"=HYPERLINK(\"http://x\",\"CLICK\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"CLICK\"\")\""},
      {"+SUM(A1:A9)", "'+SUM(A1:A9)"},
      {"-2+3", "'-2+3"},
      {"@cmd", "'@cmd"},
      {"\tMW-3", "'\tMW-3"},
      {"\rMW-3", "\"'\rMW-3\""},
      {"-", "'-"},
      {"-E5", "'-E5"},
      {"-12.5", "-12.5"},  // a negative recovery
      {"+3", "+3"},
      {"-.5", "-.5"},
      {"-1.5E-3", "-1.5E-3"},
      {" -4 ", " -4 "},
      {"1,1-DICHLOROETHENE", "\"1,1-DICHLOROETHENE\""},
      {"MW-3 = 5ML", "MW-3 = 5ML"},  // only the first character makes a formula
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    std::string record = "L26-1,";  // a field added to a record keeps what came before it
    AppendCsvField(record, c.text);
    EXPECT_EQ(record, std::string("L26-1,") + c.field) << c.text;
  }
  EXPECT_EQ(CsvRecord({}), "\r\n");
}

TEST(Csv, RecordsReadBackAsWritten) {
  using Records = std::vector<std::vector<std::string>>;
  const Records written = {{"a", "", "with, comma", "say \"J\"", "two\r\nlines"}, {"", ""}, {"last"}};
  std::string text;
  for (const auto& r : written) text += CsvRecord(r);
  EXPECT_EQ(ReadCsvRecords(text), written);
  struct Case {
    const char* text;
    Records records;
  };
  const Case cases[] = {
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // LF ends, no end after the last record
      {"a,b\r\n\r\nc\r\n", {{"a", "b"}, {"c"}}},  // an empty line is no record
      {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},      // a CR alone ends a record too
      {"a,\r\n", {{"a", ""}}},
      {"\"a\"\"b\",c", {{"a\"b", "c"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCsvRecords(c.text), c.records) << c.text;
}

TEST(Csv, CodePage437TextBecomesUtf8) {
  EXPECT_EQ(Cp437ToUtf8("UG/L"), "UG/L");
  EXPECT_EQ(Cp437ToUtf8("\xE6g/L"), "\xC2\xB5g/L");  // micrograms
  EXPECT_EQ(Cp437ToUtf8("25\xF8" "C"), "25\xC2\xB0" "C");
  EXPECT_EQ(Cp437ToUtf8(std::string("A\0B", 3)), "A B") << "an unfilled byte reads as a blank";
  std::string text = "MW-3,";
  AppendCp437ToUtf8(text, "\xE6g/L");
  EXPECT_EQ(text, "MW-3,\xC2\xB5g/L");
  // A fixed-width field of such bytes as a CSV field: converted, then quoted and guarded as any text.
  const struct {
    std::string bytes;
    const char* field;
  } fields[] = {
      {"UG/L", "UG/L"},
      {"\xE6g/L", "\xC2\xB5g/L"},
      {"1,2-DI\xE6", "\"1,2-DI\xC2\xB5\""},
      {"=\xE6", "'=\xC2\xB5"},
      {std::string("A\0\"", 3), "\"A \"\"\""},
      {"-12.5", "-12.5"},
  };
  for (const auto& f : fields) {
    std::string record = "L26-1,";
    AppendCp437CsvField(record, f.bytes);
    EXPECT_EQ(record, std::string("L26-1,") + f.field) << f.bytes;
  }
}

}  // namespace
}  // namespace chemrep::testing
