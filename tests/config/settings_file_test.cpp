// The settings file: the one line the settings screen writes, and what start-up reads back from it.
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Checks SettingsLine and LoadSettings against the same hand-written lines: each case compares the
// line made from its settings, writes that line to CHEMREP.CFG, loads it over other values and
// compares the settings one by one. Filled serves both as a case and as the values in place before
// a load.
class SettingsFile : public Lab {};

Settings Filled() {
  Settings s;
  s.FilesDir = "/lab/Files/";
  s.QuanDir = "quan/";
  s.PrintJValues = "N";
  s.UJCutoff = "1";
  s.LinesPerPage = "55";
  s.TwoColumns = "N";
  s.PrintCas = "Y";
  s.PrintSurrogates = "N";
  s.PrintDilution = "Y";
  s.PrintMoisture = "Y";
  s.UseCode = 1;
  return s;
}

TEST_F(SettingsFile, LinesAreTheTwelveItemsAndReadBackToTheSameValues) {
  struct Case {
    const char* name;
    Settings settings;
    std::string line;
  };
  // Each line opens with the item 11, and the eleven settings follow in the file's own order: in
  // the second case the 55 lines per page come fifth and the cutoff of 1 seventh.
  const std::vector<Case> cases = {
      {"defaults", Settings{}, " 11 ,,,Y,40,N,50 ,Y,N,N,Y, 0 \r\n"},
      {"every option changed", Filled(), " 11 ,/lab/Files/,quan/,N,55,Y,1,N,Y,Y,N, 1 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SettingsLine(c.settings), c.line);
    Write("CHEMREP.CFG", c.line);
    // In the defaults case each of these values differs from the one expected, so a match
    // afterwards must come from the load.
    p.settings = Filled();
    p.settings.LinesPerPage = "99";  // so that a value left unread would show
    ASSERT_EQ(LoadSettings(p), SettingsLoad::Loaded);
    const Settings& got = p.settings;
    const Settings& want = c.settings;
    EXPECT_EQ(got.FilesDir, want.FilesDir);
    EXPECT_EQ(got.QuanDir, want.QuanDir);
    EXPECT_EQ(got.PrintJValues, want.PrintJValues);
    EXPECT_EQ(got.UJCutoff, want.UJCutoff);
    EXPECT_EQ(got.LinesPerPage, want.LinesPerPage);
    EXPECT_EQ(got.TwoColumns, want.TwoColumns);
    EXPECT_EQ(got.PrintCas, want.PrintCas);
    EXPECT_EQ(got.PrintSurrogates, want.PrintSurrogates);
    EXPECT_EQ(got.PrintDilution, want.PrintDilution);
    EXPECT_EQ(got.PrintMoisture, want.PrintMoisture);
    EXPECT_EQ(got.UseCode, want.UseCode);
  }
}

}  // namespace
}  // namespace chemrep::testing
