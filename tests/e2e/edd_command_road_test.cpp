// The real binary on copies of the demo laboratory: `chemrep batch` prints and keeps the demo's samples,
// then `chemrep edd` delivers them. The archive is read back by Python's zipfile and csv modules against
// the client's layouts written down there (not CHEMREP's own table) and by `chemrep edd --check`; a
// deliverable that breaks the rules is caught by both; a METHODS.CFG that is missing, or lacks a value a
// required column needs, writes nothing; and a late sample's results carry H and the comment.
#include <gmock/gmock.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "lab/edd_deliverable.h"
#include "lab/signatures.h"
#include "platform/zip_archive.h"
#include "store/results_store.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the program as a child process in a prepared lab and judges it by its exit status, its
// captured output and the archive it writes. BatchLab copies the demo, lets a test change the copy
// and runs the batch; the deliverable is then made from the results stored in that same folder.
// Run carries out each of these commands and reuses one pair of output files, so commands go one
// after another and each Result holds its own copy of the text. The archive's path is relative to
// the lab: the program gets it as it stands, while the test's own reads put the lab in front.
const std::string kArchive = "out/GLEL2612.GLEL.EQuIS_3file.zip";

class EddCommandRoad : public Lab {
 protected:
  struct Result {
    int status = -1;
    std::string out, err;
  };

  // A copy of the demo in dir/name, changed by edit, where `chemrep batch` has run.
  std::filesystem::path BatchLab(const std::string& name, const std::function<void(const std::filesystem::path&)>& edit = {}) {
    const std::filesystem::path lab = dir / name;
    // Made up front, as the tests of a refused deliverable ask whether this folder is empty, and
    // that question throws for a folder that does not exist.
    std::filesystem::create_directories(lab / "out");
    std::filesystem::copy(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo", lab,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(lab / "LPT1.PRN");
    // The change comes before the batch, so the stored results already reflect it.
    if (edit) edit(lab);
    const Result batch = Run(lab, {CHEMREP_BINARY, "batch"});
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // a path.
    EXPECT_EQ(batch.status, 0) << batch.err;
    return lab;
  }

  // Runs a program in the directory with no terminal; its exit status, standard output and error.
  Result Run(const std::filesystem::path& where, const std::vector<std::string>& command) {
    // Kept in dir and not in the lab, so that capturing output adds no files to the folder under
    // test.
    const std::filesystem::path outFile = dir / "run.out", errFile = dir / "run.err";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      // In the child, _exit leaves without running the test process's exit handlers or flushing
      // its copied buffers. Status 120 marks a folder that could not be entered, 127 a program
      // that could not be started.
      if (::chdir(where.c_str()) != 0) ::_exit(120);
      // A read from standard input meets the end of file at once instead of waiting for someone to
      // type.
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv;
      // The pointers lead into command's own strings, which live until execvp replaces the
      // process; the list must end with a null pointer.
      for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus its number, so an abort (6) reads as 134 and cannot
    // pass for an exit status of 0 or 1. The files are read after waitpid, when the child has
    // finished writing.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Read("run.out"), Read("run.err")};
  }

  Result Edd(const std::filesystem::path& lab, std::vector<std::string> args) {
    // The program and subcommand go in front: {"-o", "out"} becomes the binary, edd, -o, out.
    args.insert(args.begin(), {CHEMREP_BINARY, "edd"});
    return Run(lab, args);
  }
  Result Python(const std::filesystem::path& zip) {
    // Runs in dir, not in the lab, so callers pass the archive's path with the lab in front,
    // unlike the paths given to Edd.
    return Run(dir, {"python3", std::string(CHEMREP_SOURCE_DIR) + "/tests/e2e/check_edd.py", zip.string()});
  }

  // A file that cannot be opened gives an empty string, not an error; the caller's checks have to
  // notice.
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The rows of one file of a deliverable, read back.
  static std::vector<EddRow> RowsOf(const std::filesystem::path& zip, const std::string& fileName) {
    // Members are matched by the end of their name, whatever stands before it. The leading dot
    // keeps a longer file name that merely ends the same way from matching.
    for (const ZipMember& m : ZipArchiveMembers(Bytes(zip)))
      if (m.name.ends_with("." + fileName + ".txt")) return ReadEddFileText(m.bytes).rows;
    ADD_FAILURE() << "no " << fileName << " in " << zip;
    return {};
  }
  // The first match wins, whichever sample it belongs to. The pointer leads into rows and holds
  // only while that vector is unchanged; it is null without a match, so callers assert before
  // using it.
  static const EddRow* Row(const std::vector<EddRow>& rows, std::string_view method, std::string_view chemical) {
    for (const EddRow& r : rows)
      if (r.Get("lab_anl_method_name") == method && r.Get("chemical_name") == chemical) return &r;
    return nullptr;
  }
};

TEST_F(EddCommandRoad, TheDemosDeliverableKeepsTheLayoutsAsPythonAndTheCheckReadThem) {
  const std::filesystem::path lab = BatchLab("demo");
  const Result edd = Edd(lab, {"-o", "out"});
  ASSERT_EQ(edd.status, 0) << edd.err;
  EXPECT_EQ(edd.err, "");
  EXPECT_THAT(edd.out, HasSubstr(kArchive + ": Sample_v3 2 rows"));
  ASSERT_TRUE(std::filesystem::exists(lab / kArchive));

  const Result python = Python(lab / kArchive);
  EXPECT_EQ(python.status, 0) << python.out << python.err;
  EXPECT_THAT(python.out, HasSubstr("Sample_v3: 2 rows"));
  EXPECT_THAT(python.out, HasSubstr("Batch_v3: 6 rows"));
  const Result check = Edd(lab, {"--check", kArchive});
  EXPECT_EQ(check.status, 0) << check.out;

  // The stored values, as the printed reports gave them.
  const std::vector<EddRow> rows = RowsOf(lab / kArchive, "TestResultQC_v3");
  const EddRow* vinyl = Row(rows, "SW8260B", "Vinyl Chloride");
  const EddRow* methylene = Row(rows, "SW8260B", "Methylene Chloride");
  const EddRow* acetone = Row(rows, "SW8260B", "Acetone");
  const EddRow* toluene = Row(rows, "SW8260B", "Toluene-d8");
  ASSERT_TRUE(vinyl && methylene && acetone && toluene);
  EXPECT_EQ(vinyl->Get("sys_sample_code"), "MW-3 DOWNGRADIENT");
  EXPECT_EQ(vinyl->Get("analysis_date"), "12/16/2026 14:32") << "the quan file's time";
  EXPECT_EQ(vinyl->Get("result_value"), "14");
  EXPECT_EQ(methylene->Get("lab_qualifiers"), "J");
  // A compound not detected has an empty value; its limit stands in a column of its own.
  EXPECT_EQ(acetone->Get("detect_flag"), "N");
  EXPECT_EQ(acetone->Get("result_value"), "");
  EXPECT_EQ(acetone->Get("reporting_detection_limit"), "20") << "METHODS.CFG's reporting limit of acetone";
  // A surrogate is delivered among the compounds but as a recovery in percent.
  EXPECT_EQ(toluene->Get("result_type_code"), "SUR");
  EXPECT_EQ(toluene->Get("result_unit"), "%");
  EXPECT_EQ(vinyl->Get("result_comment"), "") << "the demo's samples kept their holding times";

  // The same stored results in the second layout, with no new batch. Two samples give three tests
  // because L26-1216-03 was run for both VO and BN.
  const Result four = Edd(lab, {"--format", "equis-4file", "-o", "out"});
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_THAT(four.out, HasSubstr("out/GLEL2612.GLEL.EFWEDD.zip: LabSample 2 rows, LabTest 3 rows"));
  EXPECT_EQ(Edd(lab, {"--check", "out/GLEL2612.GLEL.EFWEDD.zip"}).status, 0);
}

// The batch's trail verifies; a sample approved after its review is validated in the deliverable, the
// others are not.
TEST_F(EddCommandRoad, ApprovedResultsAreValidatedAndTheBatchIsInTheTrail) {
  const std::filesystem::path lab = BatchLab("demo");
  const Result verify = Run(lab, {CHEMREP_BINARY, "audit", "verify"});
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_THAT(verify.out, HasSubstr(" lines, intact"));
  const std::string trail = Bytes(lab / "AUDIT.LOG");
  // Tabs separate the trail's fields; the two in a row are an empty field before the list's name.
  EXPECT_THAT(trail, HasSubstr("\tbatch-start\t\tBATCH.CRP\t"));
  EXPECT_THAT(trail, HasSubstr("\tprinted\t"));
  EXPECT_THAT(trail, HasSubstr(" records printed\tdone\t"));

  ASSERT_EQ(Edd(lab, {"-o", "out"}).status, 0);
  std::vector<EddRow> rows = RowsOf(lab / kArchive, "TestResultQC_v3");
  ASSERT_FALSE(rows.empty());
  // A copy of its own, since rows is replaced after the signing.
  const std::string approved(rows.front().Get("lab_sample_id"));
  for (const EddRow& r : rows) EXPECT_EQ(r.Get("validated_yn"), "N") << "nothing is approved yet";
  {
    // The block closes the test's store before the program opens the same database again.
    const std::unique_ptr<ResultsStore> db = OpenResultsStore("", lab.string() + "/");
    db->AddSignature({approved, kReviewed, "reviewer", "", "2026-12-22T15:00:00-05:00", "", ""});
    db->AddSignature({approved, kApproved, "approver", "", "2026-12-22T16:00:00-05:00", "", ""});
  }
  // A second folder keeps the unsigned archive; filename() drops the "out/" from kArchive.
  std::filesystem::create_directories(lab / "signed");
  ASSERT_EQ(Edd(lab, {"-o", "signed"}).status, 0);
  rows = RowsOf(lab / "signed" / std::filesystem::path(kArchive).filename(), "TestResultQC_v3");
  int validated = 0;
  for (const EddRow& r : rows) {
    EXPECT_EQ(std::string(r.Get("validated_yn")), r.Get("lab_sample_id") == approved ? "Y" : "N") << r.Get("lab_sample_id");
    validated += r.Get("validated_yn") == "Y" ? 1 : 0;
  }
  // If no row belonged to the approved sample, the loop above would pass with N throughout; this
  // and the next check rule out both one-sided cases.
  EXPECT_GT(validated, 0);
  EXPECT_LT(validated, static_cast<int>(rows.size())) << "the other sample is not approved";
}

TEST_F(EddCommandRoad, ABrokenDeliverableIsCaughtByTheCheckAndByPython) {
  const std::filesystem::path lab = BatchLab("demo");
  ASSERT_EQ(Edd(lab, {"-o", "out"}).status, 0);
  std::vector<ZipMember> members = ZipArchiveMembers(Bytes(lab / kArchive));
  for (ZipMember& m : members) {
    if (!m.name.ends_with(".TestResultQC_v3.txt")) continue;
    EddFileRead read = ReadEddFileText(m.bytes);
    // Index 4 is row 5 in the messages and index 6 is row 7: they count data rows from 1, without
    // the header.
    read.rows[4].Set("detect_flag", "X");
    read.rows[6].Set("cas_rn", "");
    m.bytes = EddFileText(*ThreeFileLayout().File("TestResultQC_v3"), read.rows);
  }
  // The unnamed stream closes at the end of the statement, so the whole archive is written before
  // the check starts.
  std::ofstream(lab / "broken.zip", std::ios::binary) << ZipArchiveBytes(members);

  const Result check = Edd(lab, {"--check", "broken.zip"});
  EXPECT_EQ(check.status, 1);
  // Both faults come from one run: the check goes on after the first and reports on standard
  // output.
  EXPECT_THAT(check.out, HasSubstr("broken.zip: TestResultQC_v3 row 5 detect_flag: \"X\" is none of Y, N"));
  EXPECT_THAT(check.out, HasSubstr("broken.zip: TestResultQC_v3 row 7 cas_rn: is empty"));
  const Result python = Python(lab / "broken.zip");
  EXPECT_EQ(python.status, 1);
  EXPECT_THAT(python.out, HasSubstr("TestResultQC_v3 row 5 detect_flag: 'X' not listed"));
  EXPECT_THAT(python.out, HasSubstr("TestResultQC_v3 row 7 cas_rn: empty"));

  // Plain text under a .zip name: the content decides, and it counts as a failed check with status
  // 1.
  std::ofstream(lab / "nozip.zip") << "Sample_v3\r\n";
  const Result nozip = Edd(lab, {"--check", "nozip.zip"});
  EXPECT_EQ(nozip.status, 1);
  EXPECT_THAT(nozip.out, HasSubstr("no zip archive"));
}

TEST_F(EddCommandRoad, WithoutMethodsCfgTheBatchPrintsAndTheDeliverableNamesWhatItLacks) {
  const std::filesystem::path lab =
      BatchLab("no-methods", [](const std::filesystem::path& l) { std::filesystem::remove(l / "METHODS.CFG"); });
  // BatchLab already expects the batch to succeed; this shows that the results were stored too.
  EXPECT_TRUE(std::filesystem::exists(lab / "CHEMREP.DB"));
  const Result edd = Edd(lab, {"-o", "out"});
  EXPECT_EQ(edd.status, 1);
  EXPECT_THAT(edd.err, HasSubstr("there is no METHODS.CFG in the current directory: a deliverable needs its [LAB] lab_name_code"));
  EXPECT_TRUE(std::filesystem::is_empty(lab / "out"));
}

TEST_F(EddCommandRoad, ARequiredColumnThatCannotBeFilledStopsTheDeliverableUnlessAllowed) {
  const std::filesystem::path lab = BatchLab("no-bn-method", [](const std::filesystem::path& l) {
    std::string cfg = Bytes(l / "METHODS.CFG");
    const size_t line = cfg.find("analytical_method = SW8270C");
    // Takes out the line with its newline: from 100 to a newline at 127, 28 characters go. If the
    // setting were not found, erase would throw, so the test cannot go on with an unchanged file.
    cfg.erase(line, cfg.find('\n', line) + 1 - line);
    std::ofstream(l / "METHODS.CFG", std::ios::binary) << cfg;
  });
  const Result refused = Edd(lab, {"-o", "out"});
  EXPECT_EQ(refused.status, 1);
  // One message gathers the gaps of both files for the sample, and the newline at its end shows
  // that no third follows.
  EXPECT_THAT(refused.err, HasSubstr("chemrep edd: L26-1216-03 (SAMPLE1.BN): cannot fill the required "
                                     "lab_anl_method_name (METHODS.CFG [BN] analytical_method) in TestResultQC_v3, "
                                     "lab_anl_method_name (METHODS.CFG [BN] analytical_method) in Batch_v3\n"));
  EXPECT_THAT(refused.err, Not(HasSubstr("SAMPLE1.VO"))) << "one error for the sample that lacks it, none for others";
  EXPECT_TRUE(std::filesystem::is_empty(lab / "out"));

  // The same lab again, with the stored results as they were; the gap is now a notice on standard
  // error and the status is 0.
  const Result allowed = Edd(lab, {"--allow-missing", "-o", "out"});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_THAT(allowed.err, HasSubstr("L26-1216-03 (SAMPLE1.BN): written empty: lab_anl_method_name"));
  const Result check = Edd(lab, {"--check", kArchive});
  // The allowance covers writing only: the check still rejects the empty column.
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.out, HasSubstr("lab_anl_method_name: is empty"));
}

TEST_F(EddCommandRoad, ALateSamplesResultsCarryHAndTheCommentInTheDeliverableOnly) {
  const std::filesystem::path lab = BatchLab("late", [](const std::filesystem::path& l) {
    std::string batch = Bytes(l / "BATCH.CRP");
    // Only the first match changes, and the new date is also 10 characters long, so the later
    // records keep their places. From 11-30 to 12-16 is 16 days, two over the limit of 14.
    batch.replace(batch.find("12-13-2026"), 10, "11-30-2026");  // SAMPLE1.VO sampled 16 days before analysis
    std::ofstream(l / "BATCH.CRP", std::ios::binary) << batch;
  });
  ASSERT_EQ(Edd(lab, {"--sample", "L26-1216-03", "-o", "out"}).status, 0);
  const std::vector<EddRow> rows = RowsOf(lab / kArchive, "TestResultQC_v3");
  const EddRow* methylene = Row(rows, "SW8260B", "Methylene Chloride");
  const EddRow* acetone = Row(rows, "SW8260B", "Acetone");
  ASSERT_TRUE(methylene && acetone);
  // H is added behind the qualifier already there: J for methylene chloride, U for acetone, which
  // was not detected.
  EXPECT_EQ(methylene->Get("lab_qualifiers"), "JH");
  EXPECT_EQ(acetone->Get("lab_qualifiers"), "UH");
  EXPECT_EQ(methylene->Get("result_comment"),
            "Holding time exceeded: sampled 11-30-2026, analysed 12/16/26: 16 days, the limit is 14");
  for (const EddRow& r : rows)
    if (r.Get("lab_anl_method_name") == "SW8270C") {
      EXPECT_EQ(r.Get("result_comment"), "") << "the BN run was in time";
    }
  // Without --sample the demo's Sample_v3 has two rows.
  EXPECT_EQ(RowsOf(lab / kArchive, "Sample_v3").size(), 1u) << "--sample delivers that lab sample alone";
}

}  // namespace
}  // namespace chemrep::testing
