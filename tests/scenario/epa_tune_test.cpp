// The Form V tune reports from the EPA forms menu: a tune from its spectrum listing and one typed, a
// failed tune told before printing, listings and criteria files that cannot be used, and every way out.
#include "epa/form_five.h"
#include "scenario/quanreport_lab.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fields are padded with blanks to fixed widths, and the padding reaches the form: the first test
// expects the laboratory name with its six trailing blanks.
constexpr const char* kHeaderLine =
    "GREAT LAKES ENV LAB      ,68-D6-0042 ,GLEL   ,24117 ,       ,MW3   ,LOW   ,CAP   ,SEPF,N  \r\n";

// A listing of the BFB masses; 176 at this abundance (75630 passes, 72000 fails against 174).
std::string BfbListing(const std::string& m176 = "75630") {
  // The abundances are chosen for their ratios: 75630 / 78410 is 96.5%, inside the 95.0 to 101.0
  // of mass 174, while 72000 / 78410 is 91.8%, below it. Mass 69 is an extra one that the BFB
  // table has no row for, so the listing may hold more than the criteria need.
  return "# BFB1216A.D scan 312\r\n50 21840\r\n69 4210\r\n75 48260\r\n95 100000\r\n96 6590\r\n173 612\r\n"
         "174 78410\r\n175 5790\r\n176 " + m176 + "\r\n177 5020\r\n";
}

// Fixture for the tune tests. The helpers queue keys and checks, which take effect when Run drives
// the program, so a whole session is scripted before anything happens.
class EpaTune : public QuanRoad {
 protected:
  // The limits come from a copy of the demo criteria file, so a change to the demo's limits also
  // changes what these tests expect. The listing written last is one that passes; a test that
  // needs another overwrites it.
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    Write("ref/CHEMREP.EPA", kHeaderLine);
    Write("ref/TUNE.CFG", ReadSourceFile("demo/TUNE.CFG"));
    Write("quan/BFB.TXT", BfbListing());
  }
  // Main-menu line 6, then the forms menu's line 6 (BFB) or 7 (DFTPP).
  void KeysToTune(TuneCompound compound) {
    // Starts at the main menu. Home comes first in both menus because the bar may rest on an
    // earlier choice. Separators are skipped, so three downs reach the BFB line and a fourth the
    // DFTPP line.
    keys.Keys({kHome, kDown, kDown, kDown, kEnter, kHome, kDown, kDown, kDown});
    if (compound == TuneCompound::Dftpp) keys.Key1(kDown);
    keys.Key1(kEnter);
  }
  // The tune run's header fields.
  void KeysForRun(const std::string& labFileId = "bfb1216a") {
    // Typed in lower case on purpose: the form is expected to show BFB1216A and MSD-2.
    keys.Line(labFileId).Line("msd-2").Line("12/16/26").Line("08:05");
  }
  // Back on the forms menu: RETURN TO MAIN MENU, then QUIT.
  void KeysToQuit() {
    keys.Then([&] { EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU") << ScreenDump(); });
    KeysToMainMenu();
    keys.Keys({kEnd, kEnter});
  }
  // Checks on the printer's bytes belong after this call. No keys left over means the program
  // asked for as many answers as the script gave it.
  void Run() {
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
  // The printer's bytes without the code the program's exit sends.
  std::string PrintedBytes() const { return printer.bytes.substr(0, printer.bytes.size() - 1); }
  // From the forms menu to the main menu.
  void KeysToMainMenu() { keys.Keys({kHome, kDown, kDown, kDown, kDown, kDown, kEnter}); }
  // The percent column of the screen row of a mass (rows 9 on), "*" included.
  std::string PercentOnScreen(int row) const { return At(row, 71, 9); }
};

// The table starts at screen row 9 with mass 50, which puts 174 on row 14, 176 on row 16 and 177
// on row 17.
TEST_F(EpaTune, ABfbTuneFromItsListingPassesAndPrintsItsFormV) {
  KeysToTune(TuneCompound::Bfb);
  KeysForRun();
  keys.Line("bfb.txt");
  keys.Then([&] {
    EXPECT_EQ(At(16, 3, 4), " 176");
    EXPECT_EQ(At(16, 8, 10), "     75630") << "the listing's abundance";
    EXPECT_EQ(At(16, 19, 51), "Greater than 95.0% but less than 101.0% of mass 174");
    EXPECT_EQ(PercentOnScreen(16), "   96.5  ");
    EXPECT_EQ(Trim(At(23, 3, 76)), "The BFB tune meets every criterion.");
    EXPECT_EQ(NoteLine(), "Enter prints the form, Esc goes back to the menu without printing.");
    EXPECT_EQ(p.windows.OpenCount(), 0) << "no window for a tune that passes";
  });
  keys.Key1(kEnter);
  KeysToQuit();
  Run();
  const std::string printed = PrintedBytes();
  EXPECT_EQ(Count("BROMOFLUOROBENZENE (BFB)"), 1);
  EXPECT_THAT(printed, HasSubstr("Lab Name: \x1B-\x01GREAT LAKES ENV LAB      \x1B-"));
  EXPECT_THAT(printed, HasSubstr("Lab File ID:   \x1B-\x01" "BFB1216A    \x1B-"));
  EXPECT_THAT(printed, HasSubstr("Instrument ID: \x1B-\x01MSD-2       \x1B-"));
  EXPECT_EQ(Printed("176"), "| 176 | Greater than 95.0% but less than 101.0% of mass 174 | 96.5 (1) |");
  EXPECT_EQ(Printed("| 01 |"), "| 01 | | | | | |") << "no runs known yet";
  // The asterisk of a failed criterion stands right before the closing bar, so no such pair means
  // no mass is marked.
  EXPECT_EQ(Count("*|"), 0);
  EXPECT_EQ(Printed("FORM V"), "FORM V VOA");
  EXPECT_TRUE(printed.starts_with("\x12\x12")) << "the printer's check, then the form at 10 characters an inch";
  EXPECT_TRUE(printed.ends_with("FORM V VOA\r\n\f\r\n"));
}

TEST_F(EpaTune, AFailedTuneIsNamedInAWindowAndMayBeLeftOrPrinted) {
  Write("quan/BFB.TXT", BfbListing("72000"));
  // Both answers run in one program session, Esc first: the empty printer can be checked after it,
  // before the second round prints.
  for (const Key answer : {kEsc, kEnter}) {
    KeysToTune(TuneCompound::Bfb);
    KeysForRun();
    keys.Line("bfb.txt");
    keys.Then([&] {
      EXPECT_EQ(PercentOnScreen(16), "   91.8 *");
      // 177 is a percent of 176, so lowering 176 moves it too: 5020 / 72000 is 7.0%, against 6.6%
      // with 75630. It stays inside, which leaves one failure to count.
      EXPECT_EQ(PercentOnScreen(17), "    7.0  ") << "177 of 176 is inside";
      EXPECT_EQ(Trim(At(23, 3, 76)), "The BFB tune fails 1 criterion (marked *).");
      EXPECT_EQ(p.windows.OpenCount(), 1);
      const std::string screen = ScreenDump();
      EXPECT_THAT(screen, HasSubstr("The BFB tune does not meet its criteria:"));
      EXPECT_THAT(screen, HasSubstr("176: 91.8% of mass 174"));
      EXPECT_THAT(screen, HasSubstr("Enter prints the form anyway, Esc goes back."));
      ExpectGolden("screens/bfb_tune_failed.txt", ScreenText(), oldCwd.string());
    });
    keys.Key1('x');  // neither: still waiting
    keys.Key1(answer);
    keys.Then([&] {
      EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU");
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    // The answer is captured by value because this block runs inside Run, after the loop variable
    // is gone.
    keys.Then([&, answer] {
      if (answer == kEsc) {
        EXPECT_EQ(printer.bytes, "") << "left: nothing printed";
      }
    });
    // Each round has to end on the main menu, where KeysToTune begins.
    KeysToMainMenu();
  }
  keys.Keys({kEnd, kEnter});
  Run();
  EXPECT_EQ(Printed("176"), "| 176 | Greater than 95.0% but less than 101.0% of mass 174 | 91.8 (1)*|");
  EXPECT_EQ(Count("BROMOFLUOROBENZENE (BFB)"), 1) << "printed once, when Enter was pressed";
}

TEST_F(EpaTune, ADftppTuneTypedByHandWhose441IsNotBelow443) {
  KeysToTune(TuneCompound::Dftpp);
  KeysForRun("dft1219a");
  keys.Line("");  // no listing: the abundances are typed, in the order of the masses
  keys.Then([&] {
    EXPECT_EQ(At(11, 3, 4), "  69");
    EXPECT_EQ(At(11, 19, 31), "(the reference of other masses)");
    EXPECT_EQ(NoteLine(), "Type the abundance of m/z 51.");
  });
  // Ten abundances, from mass 51 on row 9 to mass 365 on row 18; the next field is 441.
  for (const char* a : {"41260", "520", "44930", "410", "51960", "310", "100000", "6810", "23960", "3240"})
    keys.Line(a);
  keys.Line("12,500");  // 441: a decimal comma is no number
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "An abundance is a number such as 45210 - type it again.");
    EXPECT_EQ(keys.beeps, 1);
  });
  // The refused entry leaves the field at 441, so its value is typed again before those of 442 and
  // 443. 12500 / 12330 is 101.4%, and 441 has to be below 443.
  keys.Line("12500").Line("62150").Line("12330");
  keys.Then([&] {
    EXPECT_EQ(PercentOnScreen(19), "  101.4 *") << "441 of 443";
    EXPECT_EQ(PercentOnScreen(18), "   3.24  ") << "365 at the decimals of its limit";
    EXPECT_THAT(ScreenDump(), HasSubstr("441: 101.4% of mass 443"));
  });
  keys.Key1(kEnter);
  KeysToQuit();
  Run();
  EXPECT_EQ(Count("DECAFLUOROTRIPHENYLPHOSPHINE (DFTPP)"), 1);
  EXPECT_EQ(Printed("441"), "| 441 | Present, but less than mass 443 | 101.4 (2)*|");
  EXPECT_EQ(Printed("FORM V"), "FORM V SV");
}

TEST_F(EpaTune, AListingThatCannotBeUsedIsToldAndAnotherNameIsAsked) {
  std::string tenThousand;
  // Masses 35 to 534, repeated twenty times, make 10000 well-formed lines, so the count is what
  // gets the listing refused.
  for (int k = 0; k < 10000; ++k) tenThousand += std::to_string(35 + k % 500) + " 100\r\n";
  // Each case spoils one thing: a line that does not parse, a listing cut before 177, a reference
  // of 0 that three percents would be divided by, too many lines, and a file that is not there.
  // The array must outlive Run, since the queued checks refer to its elements.
  const struct {
    const char* name;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"LETTERS.TXT", "50 21840\r\n75 four hundred\r\n", "quan/LETTERS.TXT line 2: \"75 four hundred\" is not an m/z"},
      {"NO177.TXT", BfbListing().substr(0, BfbListing().find("177")), "Mass 177 has no abundance."},
      {"ZERO174.TXT", BfbListing().replace(BfbListing().find("174 78410"), 9, "174 0"),
       "Mass 174 has an abundance of 0, and 173, 175, 176 are percents of it."},
      {"HUGE.TXT", tenThousand, "The listing has 10000 lines of masses"},
      {"NOTHERE.TXT", "", "The spectrum listing quan/NOTHERE.TXT does not exist."},
  };
  KeysToTune(TuneCompound::Bfb);
  KeysForRun();
  for (const auto& c : cases) {
    if (std::string(c.name) != "NOTHERE.TXT") Write(std::string("quan/") + c.name, c.bytes);
    keys.Line(c.name);
    keys.Then([&] {
      // Guards the call to back on an empty list; a failure here leaves this block but not the
      // test.
      ASSERT_FALSE(keys.messages.empty()) << c.name;
      EXPECT_THAT(keys.messages.back(), HasSubstr(c.told)) << c.name;
    });
    keys.Key1(' ');
    keys.Then([&] {
      EXPECT_EQ(p.windows.OpenCount(), 0);
      EXPECT_EQ(NoteLine(), "Type the spectrum listing's file name, or Enter alone to type the abundances.")
          << "the name is asked again";
      EXPECT_EQ(Trim(At(23, 3, 76)), "") << "nothing checked";
    });
  }
  keys.Key1(kEsc);
  KeysToQuit();
  Run();
  EXPECT_EQ(printer.bytes, "\x12") << "nothing printed but the exit's code";
}

TEST_F(EpaTune, TypedAbundancesWithAReferenceOfNoneAreTypedAgain) {
  KeysToTune(TuneCompound::Bfb);
  KeysForRun();
  keys.Line("");
  // The 0 is the sixth value, mass 174. It is accepted as it is typed and refused once all nine
  // are in.
  for (const char* a : {"21840", "48260", "100000", "6590", "612", "0", "5790", "75630", "5020"}) keys.Line(a);
  keys.Then([&] {
    EXPECT_THAT(keys.messages.back(), HasSubstr("Mass 174 has an abundance of 0"));
  });
  keys.Key1(' ');
  // Again from the first mass: Enter alone keeps each value shown.
  keys.Keys({kEnter, kEnter, kEnter, kEnter, kEnter});
  // Five Enters have passed 50, 75, 95, 96 and 173, so this lands on 174. The three after it keep
  // 175, 176 and 177.
  keys.Line("78410");
  keys.Keys({kEnter, kEnter, kEnter});
  keys.Then([&] {
    EXPECT_EQ(At(14, 8, 10), "     78410");
    EXPECT_EQ(At(9, 8, 10), "     21840") << "kept";
    EXPECT_EQ(Trim(At(23, 3, 76)), "The BFB tune meets every criterion.");
  });
  keys.Key1(kEsc);
  KeysToQuit();
  Run();
  EXPECT_EQ(printer.bytes, "\x12");
}

TEST_F(EpaTune, EscInAnyFieldGoesBackToTheMenuWithNothingPrinted) {
  // Esc after this many answers: the lab file ID, instrument, date, time, listing name, then the
  // abundances one by one.
  for (int answered : {1, 2, 3, 4, 5, 7}) {
    KeysToTune(TuneCompound::Bfb);
    const std::vector<std::string> answers = {"bfb1216a", "msd-2", "12/16/26", "08:05", "", "21840", "48260"};
    for (int k = 0; k < answered; ++k) keys.Line(answers[static_cast<size_t>(k)]);
    keys.Key1(kEsc);
    keys.Then([&, answered] {
      EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU") << answered;
      EXPECT_EQ(p.windows.OpenCount(), 0) << answered;
    });
    KeysToMainMenu();
  }
  keys.Keys({kEnd, kEnter});
  Run();
  EXPECT_EQ(printer.bytes, "\x12");
}

TEST_F(EpaTune, ADateOrTimeThatCannotBeReadIsAskedAgain) {
  KeysToTune(TuneCompound::Bfb);
  keys.Line("bfb1216a").Line("msd-2");
  // Well formed, but February has no 30th: the date is checked against the calendar as well as for
  // its shape.
  keys.Line("02/30/26");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "Type the date of the injection as mm/dd/yy, such as 12/16/26."); });
  // A single-digit month and day and a four-digit year are taken, and are shown as 02/09/27.
  keys.Line("2/9/2027");
  keys.Line("8.05");
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "Type the time of the injection as hh:mm on the 24-hour clock, such as 08:05.");
  });
  keys.Line("8:05");
  keys.Then([&] {
    EXPECT_EQ(At(4, 22, 10), "02/09/27  ") << "shown as the form prints it";
    EXPECT_EQ(At(4, 61, 8), "08:05   ");
  });
  keys.Key1(kEsc);
  KeysToQuit();
  Run();
}

TEST_F(EpaTune, ACriteriaFileMissingOrWrongIsToldWithItsLine) {
  const struct {
    // An empty optional means no file at all, which is different from a file with nothing in it.
    std::optional<std::string> file;  // nothing: no TUNE.CFG
    const char* told;
  } cases[] = {
      {std::nullopt, "ref/TUNE.CFG"},
      {"[BFB]\r\n95 base peak\r\n50 15.0-40.0 of ninety-five\r\n", "ref/TUNE.CFG line 3:"},
      {"[DFTPP]\r\n198 base peak\r\n", "ref/TUNE.CFG has no [BFB] section."},
  };
  for (const auto& c : cases) {
    // The file of this case, in place when the program reaches it.
    keys.Then([&] {
      // Queued rather than done at once, because all three cases are scripted before the program
      // starts and the last file would otherwise serve for each. Removing a file that is already
      // gone is no error here, as in the second case.
      std::filesystem::remove(dir / "ref/TUNE.CFG");
      if (c.file) Write("ref/TUNE.CFG", *c.file);
    });
    KeysToTune(TuneCompound::Bfb);
    keys.Then([&] {
      ASSERT_FALSE(keys.messages.empty());
      EXPECT_THAT(keys.messages.back(), HasSubstr(c.told));
      EXPECT_THAT(ScreenDump(), Not(HasSubstr("BFB GC/MS TUNING"))) << "the tune screen is not shown";
    });
    keys.Key1(' ');
    keys.Then([&] { EXPECT_EQ(At(4, 36, 14), "EPA FORMS MENU"); });
    KeysToMainMenu();
    // Without this, a message from an earlier case would satisfy the check that one was shown.
    keys.Then([&] { keys.messages.clear(); });
  }
  keys.Keys({kEnd, kEnter});
  Run();
  EXPECT_EQ(printer.bytes, "\x12");
}

}  // namespace
}  // namespace chemrep::testing
