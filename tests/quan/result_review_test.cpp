// The result review screen: paging, the highlight, and the amount and qualifier edits with their reasons.
#include "quan/result_review.h"

#include <filesystem>
#include <optional>

#include "support/lab.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep::testing {
namespace {

constexpr uint8_t kHighlight = 0x78;

class Review : public Lab {
 protected:
  // Entry i of the quan table, counted from 1 as the list numbers it.
  QuanEntry& Entry(int i) { return p.quan.table.entries[static_cast<size_t>(i - 1)]; }
  // A quan table of count compounds: entry i is named COMPOUND i with amount i.
  void Fill(int count) {
    WriteConfig();
    StartUpOnly();
    p.sample.RunFileName = "VOA0114A.D  ";
    p.sample.QuanSampleName = "L4501 MW-3    ";
    p.quan.table.count = count;
    p.quan.table.entries.resize(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
      QuanEntry& e = Entry(i);
      e.Number = RightAlign(std::to_string(i), 3);
      e.Code = "C" + RightAlign(std::to_string(i), 3);
      e.Name = Pad("COMPOUND " + std::to_string(i), 30);
      e.Scan = RightAlign(std::to_string(100 + i), 5);
      e.RetTime = RightAlign(std::to_string(i) + ".25", 6);
      e.Response = RightAlign("12345", 10);
      e.Amount = RightAlign(std::to_string(i), 9);
      e.Qualifier = "  ";
    }
  }
  // The entry number a list row shows (0 for a blank row).
  int EntryOnRow(int row) { return static_cast<int>(Val(At(row, 3, 3))); }
  bool Highlighted(int row) {
    return AttrAt(row, 16) == kHighlight && AttrAt(row, 67) == kHighlight && AttrAt(row, 77) == kHighlight;
  }
  int HighlightedRows() {
    int n = 0;
    for (int r = 4; r <= 22; ++r) n += Highlighted(r) ? 1 : 0;
    return n;
  }
  void Run() {
    keys.Key1(kEsc);
    ReviewResults(p);
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
};

TEST_F(Review, ReviewScreenShowsTheRuledTableAndTheRunNames) {
  Fill(3);
  keys.Then([&] {
    EXPECT_EQ(At(2, 4, 1), "#");
    EXPECT_EQ(At(2, 9, 4), "CODE");
    EXPECT_EQ(At(2, 50, 4), "SCAN");
    EXPECT_EQ(At(2, 60, 2), "RT");
    EXPECT_EQ(At(2, 67, 12), "RESULT  FLAG");
    EXPECT_EQ(At(2, 16, 12), "VOA0114A.D  ");
    EXPECT_EQ(At(2, 32, 14), "L4501 MW-3    ");
    EXPECT_EQ(At(24, 3, 23), "HOME/END/PgUp/PgDn view");
    EXPECT_EQ(At(24, 29, 12), "Up/Dn select");
    EXPECT_EQ(At(24, 44, 10), "F1/F2 edit");
    EXPECT_EQ(At(24, 57, 9), "ESC print");
    EXPECT_EQ(At(24, 69, 10), "F9 abandon");
    for (int col : {3, 29, 44, 57, 69}) EXPECT_EQ(AttrAt(24, col), 0x07);
    // Corners, the rules of the list columns and of the help line, and their joints.
    EXPECT_EQ(At(1, 1, 1), "\xDA");
    EXPECT_EQ(At(1, 80, 1), "\xBF");
    EXPECT_EQ(At(25, 1, 1), "\xC0");
    EXPECT_EQ(At(25, 80, 1), "\xD9");
    for (int col : {7, 14, 47, 56, 65}) {
      EXPECT_EQ(At(1, col, 1), "\xC2") << col;
      EXPECT_EQ(At(3, col, 1), "\xC5") << col;
      EXPECT_EQ(At(12, col, 1), "\xB3") << col;
      EXPECT_EQ(At(23, col, 1), "\xC1") << col;
      EXPECT_EQ(AttrAt(12, col), 0x0F) << col;
    }
    for (int col : {27, 42, 55, 67}) {
      EXPECT_EQ(At(23, col, 1), "\xC2") << col;
      EXPECT_EQ(At(24, col, 1), "\xB3") << col;
      EXPECT_EQ(At(25, col, 1), "\xC1") << col;
    }
    EXPECT_EQ(At(3, 1, 1), "\xC3");
    EXPECT_EQ(At(23, 80, 1), "\xB4");
    EXPECT_EQ(AttrAt(1, 40), 0x0F);
    // One list row, every field at its column.
    EXPECT_EQ(At(5, 3, 3), "  2");
    EXPECT_EQ(At(5, 9, 4), "C  2");
    EXPECT_EQ(At(5, 16, 30), Pad("COMPOUND 2", 30));
    EXPECT_EQ(At(5, 49, 5), "  102");
    EXPECT_EQ(At(5, 58, 6), "  2.25");
    EXPECT_EQ(At(5, 67, 9), "        2");
    EXPECT_EQ(AttrAt(5, 16), 0x07);
  });
  Run();
}

// The first page holds at most 19 entries.
TEST_F(Review, FirstPageShowsUpToNineteenEntries) {
  const struct {
    int count, lastRow;
  } cases[] = {{18, 21}, {19, 22}, {45, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    keys = ScriptedBackend{};
    Fill(c.count);
    keys.Then([&] {
      EXPECT_EQ(EntryOnRow(4), 1);
      EXPECT_EQ(EntryOnRow(c.lastRow), c.lastRow - 3);
      if (c.lastRow < 22) {
        EXPECT_EQ(At(c.lastRow + 1, 16, 30), Blanks(30));
      }
      EXPECT_EQ(HighlightedRows(), 1);
      EXPECT_TRUE(Highlighted(4)) << "the first row is selected at once";
    });
    Run();
  }
}

TEST_F(Review, ShortListsIgnorePagingAndEnd) {
  Fill(19);
  keys.Key1(kDown);
  keys.Then([&] { EXPECT_TRUE(Highlighted(5)); });
  keys.Keys({kPgDn});
  keys.Then([&] {
    EXPECT_EQ(HighlightedRows(), 0);
    EXPECT_EQ(EntryOnRow(4), 1);
  });
  // With the selection off, F1 edits nothing: its digits and Enter only beep.
  keys.Keys({kF1, '7', kEnter, kEnd, kPgUp});
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 1);
    EXPECT_EQ(EntryOnRow(22), 19);
    EXPECT_EQ(keys.beeps, 2);
  });
  // Every key without a meaning beeps.
  keys.Keys({kF3, kF10, kLeft, kRight, 'x'});
  Run();
  EXPECT_EQ(keys.beeps, 7);
  EXPECT_EQ(Entry(2).Amount, "        2");
}

TEST_F(Review, PagingLongListsStopsAtEitherEnd) {
  Fill(45);
  keys.Key1(kPgDn);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 20);
    EXPECT_EQ(EntryOnRow(22), 38);
  });
  keys.Key1(kPgDn);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 27) << "the last entry stops on the bottom row";
    EXPECT_EQ(EntryOnRow(22), 45);
  });
  keys.Key1(kPgDn);
  keys.Then([&] { EXPECT_EQ(EntryOnRow(4), 27); });
  keys.Key1(kPgUp);
  keys.Then([&] { EXPECT_EQ(EntryOnRow(4), 8); });
  keys.Key1(kPgUp);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 1);
    EXPECT_EQ(EntryOnRow(22), 19);
  });
  keys.Key1(kEnd);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 27);
    EXPECT_EQ(EntryOnRow(22), 45);
  });
  keys.Key1(kHome);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 1);
    EXPECT_EQ(EntryOnRow(22), 19);
    // The columns rules are still whole after all the scrolling.
    for (int r = 4; r <= 22; ++r) EXPECT_EQ(At(r, 47, 1), "\xB3") << r;
  });
  Run();
  EXPECT_EQ(keys.beeps, 0);
}

TEST_F(Review, HighlightFollowsTheCursorKeysAndScrolls) {
  Fill(25);
  keys.Key1(kUp);
  keys.Then([&] {
    EXPECT_TRUE(Highlighted(4)) << "cursor up at the start highlights entry 1";
    EXPECT_EQ(AttrAt(4, 3), 0x07) << "the number column keeps its colour";
    EXPECT_EQ(HighlightedRows(), 1);
  });
  keys.Key1(kDown);
  keys.Then([&] {
    EXPECT_TRUE(Highlighted(5));
    EXPECT_EQ(HighlightedRows(), 1);
  });
  // Down to the bottom row, then one more scrolls the list.
  for (int i = 0; i < 17; ++i) keys.Key1(kDown);
  keys.Then([&] {
    EXPECT_TRUE(Highlighted(22));
    EXPECT_EQ(EntryOnRow(22), 19);
  });
  keys.Key1(kDown);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 2);
    EXPECT_EQ(EntryOnRow(22), 20);
    EXPECT_TRUE(Highlighted(22));
    EXPECT_FALSE(Highlighted(21));
    EXPECT_EQ(HighlightedRows(), 1);
  });
  // Past the last entry the highlight stays.
  for (int i = 0; i < 8; ++i) keys.Key1(kDown);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(22), 25);
    EXPECT_TRUE(Highlighted(22));
  });
  // Up from the top row scrolls back.
  for (int i = 0; i < 19; ++i) keys.Key1(kUp);
  keys.Then([&] {
    EXPECT_EQ(EntryOnRow(4), 6);
    EXPECT_TRUE(Highlighted(4));
    EXPECT_EQ(HighlightedRows(), 1);
  });
  Run();
}

TEST_F(Review, PagingMovesTheCurrentRowWithTheEntries) {
  Fill(45);
  keys.Keys({kDown, kDown, kDown});  // row 7, entry 4
  keys.Key1(kPgDn);                 // 19 lines: the row goes up to row 4, which shows entry 20
  keys.Keys({kDown, kF1});
  keys.Line("99");
  keys.Key1(kF1);  // the reason
  keys.Then([&] { EXPECT_EQ(At(5, 67, 9), "       99"); });
  Run();
  EXPECT_EQ(Entry(21).Amount, "       99");
  for (int i = 1; i <= 45; ++i) {
    if (i != 21) {
      EXPECT_EQ(Entry(i).Amount, RightAlign(std::to_string(i), 9)) << i;
    }
  }
}

TEST_F(Review, AmountEdits) {
  const struct {
    std::vector<Key> typed;
    std::string amount;
    int beeps;
  } cases[] = {
      // A change is followed by its reason (F1).
      {{'1', '2', '.', '5', kEnter, kF1}, "     12.5", 0},
      {{kEnter}, "        2", 0},  // nothing typed: the amount stays, and no reason is asked
      {{'1', '2', kBackspace, '3', kTab, kF1}, "       13", 0},
      {{'1', 'x', 'e', '4', kEnter, kF1}, "       14", 0},  // only digits and the point are taken
      // Points that make no number are refused and the amount typed again.
      {{'1', '.', '2', '.', '3', kEnter, '7', kEnter, kF1}, "        7", 1},
      {{'.', kEnter, '.', '5', kEnter, kF1}, "       .5", 1},
      // The ninth character ends the edit; after the reason the tenth is a review key again, and beeps.
      {{'1', '2', '3', '4', '5', '6', '7', '8', '9', kF1, '0'}, "123456789", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    keys = ScriptedBackend{};
    Fill(5);
    keys.Keys({kDown, kF1});
    for (Key k : c.typed) keys.Key1(k);
    keys.Then([&] {
      EXPECT_EQ(At(5, 67, 9), c.amount);
      EXPECT_TRUE(Highlighted(5));
    });
    Run();
    EXPECT_EQ(Entry(2).Amount, c.amount);
    EXPECT_EQ(keys.beeps, c.beeps);
    EXPECT_EQ(Entry(2).Name, Pad("COMPOUND 2", 30));
    EXPECT_EQ(Entry(2).Qualifier, "  ");
  }
}

// The first row is selected when the screen opens: F1 and F2 change the first entry at once.
TEST_F(Review, TheFirstRowIsSelectedSoF1AndF2WorkAtOnce) {
  Fill(5);
  keys.Keys({kF1, '5', kEnter, kF1, kF2, 'b', kEnter, kF1});  // each change with its reason
  Run();
  EXPECT_EQ(keys.beeps, 0);
  EXPECT_EQ(Entry(1).Amount, RightAlign("5", 9));
  EXPECT_EQ(Entry(1).Qualifier, "B ");
  EXPECT_TRUE(Entry(1).ChangedOnReview);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(Entry(i).Amount, RightAlign(std::to_string(i), 9));
    EXPECT_FALSE(Entry(i).ChangedOnReview);
  }
}

// F9 abandons the sample: SampleAbandoned leaves the review, at once while nothing was changed, and
// after "y" to the question when an entry was (n goes back to the list with the change kept).
TEST_F(Review, F9AbandonsTheSampleAskingFirstWhenAnEntryWasChanged) {
  Fill(3);
  keys.Key1(kF9);
  EXPECT_THROW(ReviewResults(p), SampleAbandoned);
  EXPECT_EQ(keys.KeysLeft(), 0u);

  keys = ScriptedBackend{};
  Fill(3);
  keys.Keys({kF1, '7', kEnter, kF1, kF9});
  keys.Then([&] { EXPECT_NE(ScreenDump().find("Abandon this sample and the changes made to it? (y/n)"), std::string::npos); });
  keys.Key1('n');
  keys.Then([&] { EXPECT_EQ(p.windows.OpenCount(), 0) << "the question is gone"; });
  keys.Keys({kF9, 'y'});
  EXPECT_THROW(ReviewResults(p), SampleAbandoned);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(Entry(1).Amount, RightAlign("7", 9));
}

TEST_F(Review, QualifierEditsAndTheHandOverBetweenColumns) {
  Fill(5);
  // Each change is followed by its reason (F1 to F4).
  keys.Keys({kDown, kF2, 'b', kEnter, kF4});
  keys.Then([&] { EXPECT_EQ(At(5, 77, 2), "B "); });
  // Amount, then cursor right into the qualifier, then cursor down to the next entry.
  keys.Keys({kF1, '7', kRight, kF1, 'j', kDown, kF1});
  keys.Then([&] { EXPECT_TRUE(Highlighted(6)); });
  // Qualifier, cursor left back into the amount, Enter.
  keys.Keys({kF2, 'u', kLeft, kF3, '8', kEnter, kF3});
  keys.Then([&] { EXPECT_EQ(At(6, 67, 12), "        8 U "); });
  // Two characters end the qualifier edit by themselves; leading blanks are dropped.
  keys.Keys({kDown, kF2, ' ', 'k', kF2});
  // Cursor up out of an amount edit moves the highlight up.
  keys.Keys({kF1, '3', kUp, kF1});
  keys.Then([&] { EXPECT_TRUE(Highlighted(6)); });
  Run();
  EXPECT_EQ(Entry(2).Amount, "        7");
  EXPECT_EQ(Entry(2).Qualifier, "J ");
  EXPECT_EQ(Entry(3).Amount, "        8");
  EXPECT_EQ(Entry(3).Qualifier, "U ");
  EXPECT_EQ(Entry(4).Amount, "        3");
  EXPECT_EQ(Entry(4).Qualifier, "K ");
  EXPECT_EQ(keys.beeps, 0);
}

// After a change the bottom rows ask "Reason:": a common reason by its F-key or number, or the
// analyst's words; an empty answer is refused; Esc leaves the value as it was. The answer goes with
// the change into the audit trail and the report's record, and the bottom rows come back.
TEST_F(Review, EveryChangeTakesAReason) {
  const struct {
    const char* what;
    std::vector<Key> answer;
    std::optional<std::string> reason;  // none: the change is not taken
    int beeps;
  } cases[] = {
      {"F1", {kF1}, "Manual integration", 0},
      {"F4", {kF4}, "Found in blank", 0},
      {"a number and Enter", {'2', kEnter}, "Wrong peak", 0},
      {"words", {'r', 'e', '-', 'i', 'n', 't', ' ', '3', kEnter}, "re-int 3", 0},
      {"a number in words", {'2', '2', kEnter}, "22", 0},
      {"empty, then words", {kEnter, ' ', kEnter, 'o', 'k', kEnter}, "ok", 2},
      {"words rubbed out", {'x', kBackspace, kEnter, kF3}, "Transcription error", 1},
      {"Esc", {'a', 'b', kEsc}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys = ScriptedBackend{};
    std::filesystem::remove(dir / "AUDIT.LOG");
    p.quan.reviewEdits.clear();
    Fill(5);
    std::string bottom;
    keys.Then([&] { bottom = Row(25); });
    keys.Keys({kDown, kF1, '9', kEnter});
    keys.Then([&] {
      EXPECT_EQ(Row(24).substr(0, 9), " Reason: ") << ScreenDump();
      EXPECT_EQ(TrimRight(Row(25)), " F1 Manual integration  F2 Wrong peak  F3 Transcription error  F4 Found in blank");
    });
    for (Key k : c.answer) keys.Key1(k);
    keys.Then([&] {
      EXPECT_EQ(Row(25), bottom) << "the review screen's bottom rows are back";
      EXPECT_TRUE(Highlighted(5));
    });
    Run();
    EXPECT_EQ(keys.beeps, c.beeps);
    const std::string trail = Exists("AUDIT.LOG") ? Read("AUDIT.LOG") : "";
    if (!c.reason) {
      EXPECT_EQ(Entry(2).Amount, RightAlign("2", 9)) << "no reason, no change";
      EXPECT_FALSE(Entry(2).ChangedOnReview);
      EXPECT_EQ(trail, "");
      EXPECT_TRUE(p.quan.reviewEdits.empty());
      continue;
    }
    EXPECT_EQ(Entry(2).Amount, RightAlign("9", 9));
    EXPECT_NE(trail.find("\tCOMPOUND 2\tamount\t2\t9\t" + *c.reason + "\t"), std::string::npos) << trail;
    ASSERT_EQ(p.quan.reviewEdits.size(), 1u);
    EXPECT_EQ(p.quan.reviewEdits[0].reason, *c.reason);
  }
}

TEST_F(Review, EmptyTableOnlyMovesAnEmptySelection) {
  Fill(0);
  keys.Keys({kDown, kUp, kF1, '5', kEnter, kEnd, kPgDn});
  Run();
  EXPECT_EQ(EntryOnRow(4), 0);
  EXPECT_EQ(HighlightedRows(), 0);
}

}  // namespace
}  // namespace chemrep::testing
