// The surrogate standards file written from the file maintenance menu.
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

class FileMenuSurrogate : public RefLab {
 protected:
  void KeysForFile(const std::string& fraction, const std::string& code, const std::string& internal,
                   const std::vector<std::string>& amounts) {
    KeysToFileMenu();
    KeysToFileMenuLine(6);
    keys.Line(fraction).Line(code).Line(internal).Line(std::to_string(amounts.size()));
    for (const std::string& amount : amounts) keys.Line(amount);
    keys.Then([&] { EXPECT_EQ(At(7, 28, 20), " CREATE NEW NAME LIS") << ScreenDump(); });
    KeysToQuit();
  }
};

TEST_F(FileMenuSurrogate, FewerSurrogatesOverAnOlderFileLeaveItsLaterRecords) {
  UseFilesDir("ref/");
  KeysForFile("b", "bn", "3", {"100", "50", "75", "25"});
  RunProgramToEnd();
  ASSERT_EQ(Read("ref/SURROGAT.BN"), "B    3  4100 50 75 25");

  keys = ScriptedBackend{};
  KeysForFile("v", "BN", "12", {"20", "40"});
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // Records 1 to 5 are new; records 6 and 7 (75 and 25) stay behind them.
  EXPECT_EQ(Read("ref/SURROGAT.BN"), "V   12  2 20 40 75 25");
}

}  // namespace
}  // namespace chemrep::testing
