// chemrep demo DIR: where the demo laboratory is found for an installed program and for one run from its
// build folder, the copy (whole, without what a run left, the analyst's to change), the directories it
// refuses, a copy that fails half-way taken away again, and the real binary copying the source tree's demo.
#include "shell/demo_command.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "store/results_store.h"
#include "text/text_lines.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Exercises the demo command from finding the demo laboratory to the finished copy. SetUp builds a
// small laboratory under the test's directory, Copy runs CopyDemo from it and gathers status and
// texts, and Tree and Slurp compare what arrived with what was there. The last test runs the real
// binary on the demo of the source tree instead, and checks the results database made in the copy
// as well.
class DemoCommand : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    // A small demo laboratory: reference files, a quan folder, and what runs in it left behind.
    demo = dir / "installed/share/chemrep/demo";
    // The 300 bytes matter: the disk-full test allows 100, so this file has to break off part-way.
    Put(demo / "NAMES.VOW", std::string(300, 'n'));
    Put(demo / "BATCH.CRP", "SAMPLE1.VO    W1\r\n");
    Put(demo / "SURRHOLD.VO", "hold\r\n");
    Put(demo / "SR000001.VO", "archived hold\r\n");  // the demo's history of recoveries
    Put(demo / "quan/SAMPLE1.VO", "quan report\r\n");
    // These names must be missing from each copy; SR000001.VO above is no leftover and has to come
    // along.
    for (const char* leftover : {"LPT1.PRN", "SRVO1234.WKS", "AUDIT.LOG", "NAMES.TMP",
                                 ".chemrep-1234.tmp"})
      Put(demo / leftover, "left by a run");
  }
  // Makes the parent folders as needed and replaces a file already there. Binary mode keeps the
  // \r\n endings as given.
  static void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The files under a directory, relative to it, sorted.
  static std::vector<std::string> Tree(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no fixed order, and the tests compare the names in sequence.
    std::sort(names.begin(), names.end());
    return names;
  }
  struct Result {
    int status;
    std::string out, err;
  };
  Result Copy(const fs::path& target) {
    std::ostringstream out, err;
    const int status = CopyDemo(demo, target, out, err);
    return {status, out.str(), err.str()};
  }

  fs::path demo;
};

TEST_F(DemoCommand, InstalledProgramLooksBesideItsBinThenUnderItsConfiguredPrefix) {
  // No program exists at this path; the places are worked out from the path alone.
  const std::vector<fs::path> places = DemoLocations(dir / "installed/bin/chemrep");
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(), demo) << "PREFIX/bin/chemrep finds PREFIX/share/chemrep/demo";
  // The last place depends on the prefix the build was configured with, so only its two closing
  // names are checked.
  EXPECT_EQ(places.back().filename(), "demo");
  EXPECT_EQ(places.back().parent_path().filename(), "chemrep");

  EXPECT_EQ(FindDemo(places), demo);
  EXPECT_EQ(FindDemo({dir / "nowhere", dir / "installed/share/chemrep/demo/BATCH.CRP", demo}), demo)
      << "a missing place and a file are passed over";
  EXPECT_EQ(FindDemo({dir / "nowhere"}), std::nullopt);
}

TEST_F(DemoCommand, ProgramInItsBuildFolderCopiesTheDemoOfItsSourceTree) {
  // The cache sets two traps: the source line ends in \r\n, so the \r must not become part of the
  // path, and a longer key that begins with the same name must not be taken for it, which would
  // give /elsewhere.
  Put(dir / "build/CMakeCache.txt",
      "# This is the CMakeCache file.\nCMAKE_BUILD_TYPE:STRING=Debug\nCMAKE_HOME_DIRECTORY:INTERNAL=" +
          (dir / "source").string() + "\r\nCMAKE_HOME_DIRECTORYX:INTERNAL=/elsewhere\n");
  // Exactly one place: once the cache names a source tree, the installed layout is not offered as
  // well.
  EXPECT_THAT(DemoLocations(dir / "build/chemrep"), ElementsAre(dir / "source/demo"));

  // A folder with a cache that names no source tree is no build folder of ours.
  Put(dir / "odd/bin/CMakeCache.txt", "CMAKE_BUILD_TYPE:STRING=Debug\n");
  EXPECT_EQ(DemoLocations(dir / "odd/bin/chemrep").front(), dir / "odd/share/chemrep/demo");
}

TEST_F(DemoCommand, CopiesEveryFileOfTheDemoButWhatARunLeft) {
  struct Case {
    const char* what;
    fs::path target;
    bool makeFirst;
  };
  for (const Case& c : {Case{"a new directory, its parents made too", dir / "home/analyst/lab", false},
                        Case{"an empty directory", dir / "empty", true}}) {
    SCOPED_TRACE(c.what);
    // In the other case neither the target nor its parents exist, so CopyDemo has to make home,
    // analyst and lab itself.
    if (c.makeFirst) fs::create_directory(c.target);
    const Result r = Copy(c.target);
    EXPECT_EQ(r.status, kDemoCopied);
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(r.out, HasSubstr("cd " + c.target.string() + " && chemrep"));
    // The copy, and its results database holding the demo's archived hold file.
    EXPECT_THAT(Tree(c.target),
                ElementsAre("BATCH.CRP", "CHEMREP.DB", "NAMES.VOW", "SR000001.VO", "SURRHOLD.VO", "quan/SAMPLE1.VO"));
    for (const std::string& name : Tree(c.target)) {
      // The database is made during the copy and has no counterpart in the demo to compare with.
      if (name == "CHEMREP.DB") continue;
      EXPECT_EQ(Slurp(c.target / name), Slurp(demo / name)) << name;
    }
    // Only the numbered hold file counts as history: SURRHOLD.VO is copied too, but does not
    // appear among the imported ones.
    const std::vector<HoldSource> kept = OpenResultsStore((c.target / "CHEMREP.DB").string(), "")->ImportedHoldFiles("VO");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "SR000001.VO");
  }
}

TEST_F(DemoCommand, CopyOfAReadOnlyInstallationCanBeChangedByTheAnalyst) {
  // Stands for an installation nobody may write to. A copy that kept these permissions would leave
  // the analyst unable to edit BATCH.CRP or add files to quan.
  fs::permissions(demo / "BATCH.CRP", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(demo / "quan", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(Copy(dir / "lab").status, kDemoCopied);
  EXPECT_NE(fs::status(dir / "lab/BATCH.CRP").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_NE(fs::status(dir / "lab/quan").permissions() & fs::perms::owner_write, fs::perms::none);
  // Files in a folder without write permission cannot be deleted by an ordinary user, so quan gets
  // it back before the test ends.
  fs::permissions(demo / "quan", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(DemoCommand, RefusesADirectoryThatHoldsAnythingAndTouchesNothing) {
  Put(dir / "mylab/NAMES.VOW", "the analyst's own list");
  fs::create_directories(dir / "hidden/.git");
  Put(dir / "afile", "a file");
  struct Case {
    fs::path target;
    const char* why;
  };
  // A lone hidden entry such as .git is enough to make a directory not empty. The demo itself is
  // refused for that same reason, while demo/try, which does not exist yet, is refused for where
  // it lies.
  for (const Case& c : {Case{dir / "mylab", "is not empty"}, Case{dir / "hidden", "is not empty"},
                        Case{dir / "afile", "is not a directory"},
                        Case{demo / "try", "is inside the demo laboratory"}, Case{demo, "is not empty"}}) {
    const Result r = Copy(c.target);
    EXPECT_EQ(r.status, kDemoUsage) << c.target;
    EXPECT_THAT(r.err, HasSubstr(c.target.string() + " " + c.why));
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Slurp(dir / "mylab/NAMES.VOW"), "the analyst's own list");
  EXPECT_EQ(Tree(dir / "mylab").size(), 1u);
  EXPECT_EQ(Slurp(dir / "afile"), "a file");
  // The refusal has to come before the target is created.
  EXPECT_FALSE(fs::exists(demo / "try"));
}

TEST_F(DemoCommand, CopyThatFailsHalfWayIsTakenAwayAgain) {
  fs::create_directory(dir / "empty");
  DiskFullAfter(100);  // NAMES.VOW (300 bytes) cannot be written whole
  // Two targets under the same full disk: one the copy must create, and one that was there before.
  // The cleanup has to tell them apart, removing the first and only emptying the second.
  const Result made = Copy(dir / "new/lab");
  const Result into = Copy(dir / "empty");
  DiskHasRoom();

  EXPECT_EQ(made.status, kDemoFailed);
  EXPECT_THAT(made.err, HasSubstr("nothing was copied"));
  EXPECT_EQ(made.out, "");
  EXPECT_FALSE(fs::exists(dir / "new/lab")) << "the directory the copy made goes with it";

  EXPECT_EQ(into.status, kDemoFailed);
  EXPECT_TRUE(fs::is_directory(dir / "empty"));
  EXPECT_TRUE(fs::is_empty(dir / "empty")) << "an empty directory is left empty";
}

TEST_F(DemoCommand, CommandLineNamesOneDirectory) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  for (const Case& c : {Case{{}, kDemoUsage, "name the directory"}, Case{{"a", "b"}, kDemoUsage, "one directory only"},
                        Case{{"--force"}, kDemoUsage, "unknown option --force"},
                        Case{{"--help"}, kDemoCopied, "Usage: chemrep demo DIR"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunDemoCommand(c.args, out, err), c.status) << c.says;
    // The two streams are joined because help and refusals need not use the same one; for refusals
    // the usage is then looked for in the error text alone.
    EXPECT_THAT(out.str() + err.str(), HasSubstr(c.says));
    if (c.status == kDemoUsage) {
      EXPECT_THAT(err.str(), HasSubstr("Usage: chemrep demo DIR"));
    }
  }
}

TEST_F(DemoCommand, BinaryOfTheBuildFolderCopiesTheSourceTreeDemo) {
  // The shell empties both files at each run, so err.txt read after the second run holds only that
  // run's message.
  const std::string command = std::string(CHEMREP_BINARY) + " demo " + (dir / "lab").string() + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  // system returns a wait status, and WEXITSTATUS has a meaning only when the process ended by
  // exiting.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kDemoCopied) << Read("err.txt");
  const fs::path source = fs::path(CHEMREP_SOURCE_DIR) / "demo";
  std::vector<std::string> shipped;
  // The expected list is drawn from the source tree itself, so files added to the demo need no
  // change here, and leftovers of a run made in that tree are not expected in the copy.
  for (const std::string& name : Tree(source))
    if (!IsLeftByARun(fs::path(name).filename().string())) shipped.push_back(name);
  shipped.push_back("CHEMREP.DB");  // made in the copy: the season's surrogate history kept in it
  // Sorted again because CHEMREP.DB was appended at the end, while Tree returns its names in
  // order.
  std::sort(shipped.begin(), shipped.end());
  EXPECT_EQ(Tree(dir / "lab"), shipped);
  EXPECT_THAT(shipped, ::testing::Contains("quan/SAMPLE1.VO"));
  EXPECT_EQ(Slurp(dir / "lab/NAMES.VOW"), Slurp(source / "NAMES.VOW"));
  // And the season of matrix spikes kept as MS/MSD reports, each with every compound of MATRIX.VO.
  EXPECT_EQ(Read("err.txt"), "");
  // Each line of MSHIST.VO that is neither empty nor a # comment stands for one report expected in
  // the database.
  size_t spiked = 0;
  for (const std::string& line : SplitTextLines(Slurp(source / "MSHIST.VO")))
    spiked += !line.empty() && line[0] != '#' ? 1 : 0;
  const std::vector<SpikeHistoryRow> kept = OpenResultsStore((dir / "lab/CHEMREP.DB").string(), "")->SpikeRecoveries("VO");
  ASSERT_EQ(kept.size(), spiked);
  // Keeps the count comparison above from passing on a history that is empty or nearly so.
  EXPECT_GE(spiked, 20u);
  EXPECT_EQ(kept[0].spikes.size(), 5u);
  EXPECT_EQ(kept[0].sampleNumber, "MS0902-W");

  // Once more into the same directory: refused, with the usage status.
  const int again = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(again), kDemoUsage);
  EXPECT_THAT(Read("err.txt"), HasSubstr("is not empty"));
}

}  // namespace
}  // namespace chemrep::testing
