// The batch run on its own: what a record puts into the sample, the end of a finished run, and a
// run abandoned by a failure.
#include "shell/batch_run.h"

#include <gmock/gmock.h>

#include "core/batch_list.h"
#include "quan/quan_files.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

class Batch : public Lab {
 protected:
  void Start() {
    Settings s;
    s.FilesDir = "ref/";
    s.QuanDir = "quan/";
    WriteConfig(s);
    Write("ref/SURROGAT.VO", SurrogateFile({"V", "1", "2", "50", "50"}));
    Write("ref/SURROGAT.AB", SurrogateFile({"B", "1", "0"}));
    StartUpOnly();
    p.quan.BatchMode = true;
  }
  static std::string Record(const std::string& quan, const std::string& matrix, const std::string& dilution) {
    BatchEntry e;
    e.QuanFileName = quan;
    e.BlankFileId = "VBLK0114";
    e.ClientName = "LAKESIDE UTILITY";
    e.LabSampleNumber = "L4501-07";
    e.ClientSampleNumber = "MW-7";
    e.DateReceived = "01-10-1994";
    e.DateSampled = "01-09-1994";
    e.DateExtracted = "01-12-1994";
    e.DateAnalysed = "01-14-1994";
    e.MatrixCode = matrix;
    e.SampleDilution = RightAlign(dilution, 8);
    e.SurrogateDilutionText = RightAlign("0.5", 8);
    return FormatBatchEntry(e);
  }
};

TEST_F(Batch, EmptyListDeletesItselfAndEndsTheProgramAtOnce) {
  Start();
  Write("BATCH.CRP", "");
  try {
    RunBatch(p);
    ADD_FAILURE() << "the batch run returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.farewell, "Done @ 14:30:05 on 12-22-2026");
  }
  EXPECT_FALSE(Exists("BATCH.CRP"));
  EXPECT_EQ(At(12, 20, 29), "Done @ 14:30:05 on 12-22-2026");
  EXPECT_EQ(AllBlank(Row(1)), true);
  EXPECT_EQ(con.CursorRow(), 21);
  EXPECT_EQ(con.CursorCol(), 0);
  EXPECT_EQ(printer.bytes, "\x12") << "only the 10cpi code reaches the printer";
}

TEST_F(Batch, EmptyTenCpiCodeSendsNothing) {
  Start();
  p.PrinterCodes[kCode10cpi] = "";
  Write("BATCH.CRP", "");
  EXPECT_THROW(RunBatch(p), ProgramEnd);
  EXPECT_EQ(printer.bytes, "");
}

// The quan files are missing, so each run stops in the computation right after taking its record.
TEST_F(Batch, RecordFillsTheSampleWithTheDilutionAlone) {
  const struct {
    std::string quan, matrix, dilution;
    std::string listCode, nameList;
    float factor;
  } cases[] = {
      {"RUN1.VO", "A", "2", "VO", "NAMES.VOW     ", 2.0f},  // air: the water list, no air factor
      {"run2.vo", "S", "4", "VO", "NAMES.VOS     ", 4.0f},  // soil: no dry-weight correction
      {"ABCDEF", "W", "0.5", "AB", "NAMES.ABW     ", 0.5f},  // no "." : the first two characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quan);
    keys = ScriptedBackend{};
    Start();
    p.quan.MoistureCorrected = true;
    p.quan.GcEntryMode = true;  // as after a name holding both "GC." and "BATCH": the quan file is still read
    Write("BATCH.CRP", Record(c.quan, c.matrix, c.dilution));
    keys.Keys({' ', ' '});  // the failure's message, then the record the run stopped at
    EXPECT_EQ(RunBatch(p), BatchStop::Failed) << "a missing quan file did not stop the run";
    ASSERT_EQ(keys.messages.size(), 2u);
    EXPECT_THAT(keys.messages[0], ::testing::StartsWith("53: Quan file "));
    EXPECT_EQ(keys.messages[1], "The batch stopped at record 1 of 1, " + c.quan +
                                    ". BATCH.CRP keeps the 1 record not yet printed.");
    EXPECT_EQ(p.sample.ListCode, c.listCode);
    EXPECT_EQ(p.sample.NameListFile, c.nameList);
    EXPECT_EQ(p.quan.SampleFactor, c.factor);
    EXPECT_EQ(p.quan.SurrogateDilution, 0.5f);
    EXPECT_FALSE(p.quan.MoistureCorrected);
    EXPECT_FALSE(p.quan.GcEntryMode);
    EXPECT_EQ(p.sample.DilutionText, RightAlign(c.dilution, 8));
    EXPECT_EQ(p.sample.MatrixCode, c.matrix);
    EXPECT_EQ(p.sample.ClientName, Pad("LAKESIDE UTILITY", 30));
    EXPECT_EQ(p.sample.LabSampleNumber, "L4501-07      ");
    EXPECT_EQ(p.sample.DateAnalysed, "01-14-1994");
    // The run is abandoned: the list keeps the record and later samples are interactive again.
    EXPECT_EQ(Read("BATCH.CRP"), Record(c.quan, c.matrix, c.dilution));
    EXPECT_FALSE(p.quan.BatchMode);
    EXPECT_EQ(printer.bytes, "");
  }
}

// A factor past the single-precision range is a calculation overflow: the run stops before the
// record is computed (no report of overflowed values), and the list stays for another try.
TEST_F(Batch, DilutionPastTheSingleRangeStopsTheRunAsAnOverflow) {
  for (const std::string dilution : {"1e39", "-1e39"}) {
    SCOPED_TRACE(dilution);
    keys = ScriptedBackend{};
    Start();
    Write("quan/RUN1.VO", "quan file\r\n");
    Write("BATCH.CRP", Record("RUN1.VO", "W", dilution));
    keys.Keys({' ', ' '});
    EXPECT_EQ(RunBatch(p), BatchStop::Failed) << "the run went on";
    ASSERT_FALSE(keys.messages.empty());
    EXPECT_EQ(keys.messages[0], "6: Calculation overflow");
    EXPECT_EQ(Read("BATCH.CRP"), Record("RUN1.VO", "W", dilution));
    EXPECT_FALSE(p.quan.BatchMode);
    EXPECT_EQ(printer.bytes, "");
  }
}

}  // namespace
}  // namespace chemrep::testing
