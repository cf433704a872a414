// The printer that keeps each print job as a file: names from the job's label and the time, a counter
// for a name taken, nothing for a job that printed nothing, the whole file or none, and a directory
// that cannot take files failing like a printer that is off.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "paper/page_file_printer.h"
#include "paper/printed_page.h"
#include "platform/failure.h"
#include "support/command_output.h"

namespace chemrep {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chemrep-page-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void PrintJob(PageFilePrinter& printer, const PrintJobLabel& label, const std::string& bytes) {
    printer.LabelJob(label);
    printer.Write(bytes);
    printer.EndJob();
  }

  fs::path dir_;
  FixedClock clock_{DateTime{2026, 12, 22, 14, 30, 5, 42}};
  PrinterCodeTable codes_ = CommonDotMatrixCodes();
};

TEST_F(PageFiles, EachJobIsAFileNamedForItsKindSampleAndTimeNeverReplacingOne) {
  PageFilePrinter printer(dir_.string(), PageFormat::PlainText, clock_, "CHEMREP test");
  printer.ReadCodesFrom(&codes_);
  PrintJob(printer, {"Quantitation report", "L26-1216-03"}, "\x0f" "FIRST\r\n\x0c\r\n");
  EXPECT_EQ(printer.LastFile(), (dir_ / "quantitation-report-L26-1216-03-20261222-143005.txt").string());
  // The same sample again within the second, and a report of several samples.
  PrintJob(printer, {"Quantitation report", "L26-1216-03"}, "SECOND\r\n\x0c\r\n");
  PrintJob(printer, {"Surrogate recovery report VO", ""}, "THIRD\r\n");
  EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"quantitation-report-L26-1216-03-20261222-143005-2.txt",
                                                       "quantitation-report-L26-1216-03-20261222-143005.txt",
                                                       "surrogate-recovery-report-vo-20261222-143005.txt"}));
  EXPECT_EQ(ReadAll(dir_ / "quantitation-report-L26-1216-03-20261222-143005.txt"), "FIRST\n");
  EXPECT_EQ(ReadAll(dir_ / "quantitation-report-L26-1216-03-20261222-143005-2.txt"), "SECOND\n");
  // The record of what was printed names each job's own file, and none for a job with nothing on paper.
  EXPECT_EQ(printer.LastJobFile(), (dir_ / "surrogate-recovery-report-vo-20261222-143005.txt").string());
  PrintJob(printer, {}, "\x12");
  EXPECT_EQ(printer.LastJobFile(), "");
}

// A batch prints many reports of one name within a second: each gets the next free number (for each
// sample its own, however the samples follow each other), a file already there (from an earlier run)
// is passed over and kept, and with the syncing left to the batch's journal every file is there whole.
TEST_F(PageFiles, ManyJobsOfOneNameTakeTheNextFreeNumbersAndReplaceNone) {
  const std::string stem = "quantitation-report-L26-1-20261222-143005";
  { std::ofstream(dir_ / (stem + "-3.txt")) << "EARLIER RUN\n"; }
  PageFilePrinter printer(dir_.string(), PageFormat::PlainText, clock_, "CHEMREP test");
  printer.ReadCodesFrom(&codes_);
  NewFileOptions later;
  later.syncLater = true;
  printer.SetNewFileOptions(later);
  for (int k = 1; k <= 5; ++k) PrintJob(printer, {"Quantitation report", "L26-1"}, "JOB " + std::to_string(k) + "\r\n");
  EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{stem + "-2.txt", stem + "-3.txt", stem + "-4.txt",
                                                       stem + "-5.txt", stem + "-6.txt", stem + ".txt"}));
  EXPECT_EQ(ReadAll(dir_ / (stem + ".txt")), "JOB 1\n");
  EXPECT_EQ(ReadAll(dir_ / (stem + "-3.txt")), "EARLIER RUN\n");
  EXPECT_EQ(ReadAll(dir_ / (stem + "-4.txt")), "JOB 3\n");
  EXPECT_EQ(ReadAll(dir_ / (stem + "-6.txt")), "JOB 5\n");
  // Another sample starts its own numbers again.
  PrintJob(printer, {"Quantitation report", "L26-2"}, "OTHER\r\n");
  EXPECT_EQ(printer.LastFile(), (dir_ / "quantitation-report-L26-2-20261222-143005.txt").string());
  // A batch that goes back and forth between the samples goes on with each one's numbers.
  PrintJob(printer, {"Quantitation report", "L26-1"}, "JOB 6\r\n");
  EXPECT_EQ(printer.LastFile(), (dir_ / (stem + "-7.txt")).string());
  PrintJob(printer, {"Quantitation report", "L26-2"}, "OTHER AGAIN\r\n");
  EXPECT_EQ(printer.LastFile(), (dir_ / "quantitation-report-L26-2-20261222-143005-2.txt").string());
  EXPECT_EQ(ReadAll(dir_ / (stem + "-6.txt")), "JOB 5\n");
}

TEST_F(PageFiles, AReportLeftUnfinishedIsNotMergedIntoTheNextOne) {
  PageFilePrinter printer(dir_.string(), PageFormat::PlainText, clock_, "CHEMREP test");
  printer.ReadCodesFrom(&codes_);
  // A failure stopped the first report before its end; the next report starts a job of its own.
  printer.LabelJob({"Quantitation report", "FIRST"});
  printer.Write("HALF A REPORT\r\n");
  PrintJob(printer, {"Quantitation report", "SECOND"}, "WHOLE\r\n\x0c\r\n");
  EXPECT_EQ(ReadAll(dir_ / "quantitation-report-FIRST-20261222-143005.txt"), "HALF A REPORT\n");
  EXPECT_EQ(ReadAll(dir_ / "quantitation-report-SECOND-20261222-143005.txt"), "WHOLE\n");
}

TEST_F(PageFiles, FileNamesKeepOnlyPlainCharacters) {
  const DateTime t{2026, 1, 2, 3, 4, 5, 0};
  EXPECT_EQ(PageFileStem({"Form I", "L26/12 16*03"}, t), "form-i-L26-12-16-03-20260102-030405");
  EXPECT_EQ(PageFileStem({"", "..hidden"}, t), "report-hidden-20260102-030405");
  EXPECT_EQ(PageFileStem({"Quantitation report", "   "}, t), "quantitation-report-20260102-030405");
}

TEST_F(PageFiles, AJobThatPrintsNothingMakesNoFile) {
  PageFilePrinter printer(dir_.string(), PageFormat::Pdf, clock_, "CHEMREP test");
  printer.ReadCodesFrom(&codes_);
  // The exit sends the 10 cpi code as a job of its own.
  PrintJob(printer, {}, "\x12");
  printer.EndJob();
  EXPECT_TRUE(FileNames(dir_).empty());
  EXPECT_EQ(printer.LastFile(), "");
}

TEST_F(PageFiles, APdfJobCarriesItsTitleAndCreatorAndOnlyTheFinishedFileIsThere) {
  PageFilePrinter printer(dir_.string(), PageFormat::Pdf, clock_, "CHEMREP 9.9");
  printer.ReadCodesFrom(&codes_);
  printer.LabelJob({"Quantitation report", "L26-1216-03"});
  printer.Write("PAGE ONE\r\n\x0c\r\n");
  EXPECT_TRUE(FileNames(dir_).empty()) << "the file appears when the job ends";
  printer.Write("PAGE TWO\r\n\x0c\r\n");
  printer.EndJob();
  ASSERT_EQ(FileNames(dir_).size(), 1u) << "no temporary file is left";
  const std::string text = testing::CommandOutput("pdfinfo " + printer.LastFile());
  EXPECT_NE(text.find("Title:           L26-1216-03\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Creator:         CHEMREP 9.9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Pages:           2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << text;
}

TEST_F(PageFiles, ADirectoryThatIsNotThereFailsOnTheFirstByte) {
  std::ofstream(dir_ / "a-file") << "x";
  for (const char* name : {"missing", "a-file"}) {
    PageFilePrinter printer((dir_ / name).string(), PageFormat::PlainText, clock_, "CHEMREP test");
    try {
      printer.Write("A");
      ADD_FAILURE() << name << ": no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, kPathNotFound) << name;
    }
  }
}

TEST_F(PageFiles, DestinationsOfTheCommandLine) {
  RunPrinter pdf = OpenRunPrinter("pdf:" + dir_.string(), clock_, "CHEMREP test");
  ASSERT_NE(pdf.pages, nullptr);
  pdf.pages->ReadCodesFrom(&codes_);
  PrintJob(*pdf.pages, {"Form I", "X1"}, "A");
  EXPECT_EQ(fs::path(pdf.pages->LastFile()).extension(), ".pdf");
  RunPrinter text = OpenRunPrinter("text:" + dir_.string(), clock_, "CHEMREP test");
  ASSERT_NE(text.pages, nullptr);
  PrintJob(*text.pages, {"Form I", "X1"}, "A");
  EXPECT_EQ(ReadAll(text.pages->LastFile()), "A\n");
  // Anything else is a file or a command, as before.
  RunPrinter file = OpenRunPrinter((dir_ / "LPT1.PRN").string(), clock_, "CHEMREP test");
  EXPECT_EQ(file.pages, nullptr);
  file.sink->Write("\x0f" "A");
  file.sink->EndJob();
  EXPECT_EQ(ReadAll(dir_ / "LPT1.PRN"), "\x0f" "A");
}

}  // namespace
}  // namespace chemrep
