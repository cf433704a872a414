// The laboratory's files: on the disk a sample's reference files read once within it and afresh for the
// next one; in memory, written and named as on the disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/lab_files.h"
#include "platform/files.h"

namespace chemrep {
namespace {

class DiskFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-ref-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir = templ;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir;
  DiskFiles files;
};

// A list edited between two samples is the one the second sample uses; within a sample the records
// stay those of the first read, so the sample is computed from one version of the list.
TEST_F(DiskFilesTest, EachSampleReadsTheFileAfresh) {
  const std::string path = Write("NAMES.VOW", "AAABBB");
  {
    const LabFiles::SampleScope sample(files);
    EXPECT_EQ(files.Records(path, 3).Read(2), "BBB");
    Write("NAMES.VOW", "XXXYYYZZZ");
    EXPECT_EQ(files.Records(path, 3).Count(), 2);
    EXPECT_EQ(files.Records(path, 3).Read(2), "BBB");
  }
  const LabFiles::SampleScope next(files);
  EXPECT_EQ(files.Records(path, 3).Count(), 3);
  EXPECT_EQ(files.Records(path, 3).Read(2), "YYY");
}

// A batch run reads its reference files once for the whole run; each sample's own quan file is read
// for it, a file the run appends to is read again, and after the run every file is read anew.
TEST_F(DiskFilesTest, ABatchRunKeepsItsReferenceFilesButNotASamplesOwnFile) {
  const std::string list = Write("NAMES.VOW", "AAABBB");
  const std::string quan = Write("RUN1.VO", "first");
  const std::string hold = Write("SURRHOLD.VO", "line 1\n");
  {
    const LabFiles::RunScope run(files);
    for (const std::string quanBytes : {"second", "third"}) {
      const LabFiles::SampleScope sample(files, quan);
      EXPECT_EQ(files.Records(list, 3).Read(2), "BBB") << "the list as the run first read it";
      EXPECT_EQ(*files.Read(quan), quanBytes == "second" ? "first" : "second") << "each sample reads its own file";
      EXPECT_EQ(*files.Read(hold), quanBytes == "second" ? "line 1\n" : "line 1\nline 2\n");
      Write("NAMES.VOW", "XXXYYY");
      Write("RUN1.VO", quanBytes);
      files.Append(hold, "line 2\n");
    }
    const LabFiles::SampleScope last(files, quan);
    EXPECT_EQ(*files.Read(quan), "third");
  }
  const LabFiles::SampleScope after(files);
  EXPECT_EQ(files.Records(list, 3).Read(2), "YYY");
}

// Each sample's own file is read into the room the one before left: every file comes whole and alone,
// longer or shorter than the last, empty or missing, and bytes still held from a sample stay as they were.
TEST_F(DiskFilesTest, EachSamplesOwnFileComesWholeWhateverTheOneBeforeWas) {
  const std::string quan = (dir / "RUN1.VO").string();
  const std::vector<std::string> contents = {std::string(5000, 'a'), "bb", "", std::string(70000, 'c'), "dddd"};
  std::shared_ptr<const std::string> held;
  const LabFiles::RunScope run(files);
  for (size_t k = 0; k < contents.size(); ++k) {
    SCOPED_TRACE(k);
    Write("RUN1.VO", contents[k]);
    const LabFiles::SampleScope sample(files, quan);
    const std::shared_ptr<const std::string> bytes = files.Read(quan);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, contents[k]);
    if (k == 1) held = bytes;
  }
  EXPECT_EQ(*held, "bb") << "the bytes of a file still held are not read over";
  std::filesystem::remove(quan);
  {
    const LabFiles::SampleScope sample(files, quan);
    EXPECT_EQ(files.Read(quan), nullptr);
  }
  Write("RUN1.VO", "e");
  const LabFiles::SampleScope sample(files, quan);
  EXPECT_EQ(*files.Read(quan), "e");
}

TEST_F(DiskFilesTest, OutsideASampleEveryUseReadsTheFile) {
  const std::string path = Write("SURROGAT.VO", "V  3  ");
  EXPECT_EQ(files.Records(path, 3).Read(1), "V  ");
  Write("SURROGAT.VO", "W  3  ");
  EXPECT_EQ(files.Records(path, 3).Read(1), "W  ");
}

// Records read as a record file reads them: a short last record padded, past the end all blanks;
// a missing file has none and cannot be read, also when it was looked at within the sample; a
// directory is no file to read.
TEST_F(DiskFilesTest, RecordsAndMissingFilesAsARecordFileHasThem) {
  const std::string path = Write("SURROGAT.BN", "V  3  5");
  const LabFiles::SampleScope sample(files);
  EXPECT_TRUE(files.CanRead(path));
  const RecordImage records = files.Records(path, 3);
  EXPECT_EQ(records.Count(), 2);  // 7 bytes of 3-byte records: 2.33, rounded
  EXPECT_EQ(records.Read(3), "5  ");
  EXPECT_EQ(records.Read(4), "   ");
  EXPECT_EQ(records.Read(0), "   ");

  const std::string missing = (dir / "SURROGAT.XX").string();
  EXPECT_FALSE(files.CanRead(missing));
  EXPECT_EQ(files.Records(missing, 3).Count(), 0);
  EXPECT_FALSE(files.CanRead(missing));
  std::filesystem::create_directory(dir / "NAMES.XXW");
  EXPECT_FALSE(files.CanRead((dir / "NAMES.XXW").string()));
  EXPECT_EQ(files.Records((dir / "NAMES.XXW").string(), 88).Count(), 0);
}

// A name typed in another case finds the file, as every reader finds it.
TEST_F(DiskFilesTest, ANameInAnotherCaseFindsTheFile) {
  Write("names.vow", "ABC");
  const LabFiles::SampleScope sample(files);
  EXPECT_TRUE(files.CanRead((dir / "NAMES.VOW").string()));
  EXPECT_EQ(files.Records((dir / "NAMES.VOW").string(), 3).Read(1), "ABC");
}

// Files in memory keep what the disk would: a new file never replaces one, an append adds, a whole
// write replaces; records read as on the disk.
TEST(MemoryFilesTest, NewNamesAppendsAndWholeWritesAsOnTheDisk) {
  MemoryFiles files;
  EXPECT_FALSE(files.CanRead("csv/RUN1.VO.csv"));
  EXPECT_EQ(files.Read("csv/RUN1.VO.csv"), nullptr);
  EXPECT_EQ(files.WriteNew("csv/", "RUN1.VO.csv", "a"), "csv/RUN1.VO.csv");
  EXPECT_EQ(files.WriteNew("csv/", "RUN1.VO.csv", "b"), "csv/RUN1.VO-2.csv");
  EXPECT_EQ(files.WriteNew("csv/", "RUN1.VO.csv", "c"), "csv/RUN1.VO-3.csv");
  EXPECT_EQ(*files.Read("csv/RUN1.VO.csv"), "a");
  files.Append("SURRHOLD.VO", "one\r\n");
  files.Append("SURRHOLD.VO", "two\r\n");
  EXPECT_EQ(files.files["SURRHOLD.VO"], "one\r\ntwo\r\n");
  files.WriteWhole("SURRHOLD.VO", "AAABBB");
  EXPECT_EQ(files.Records("SURRHOLD.VO", 3).Read(2), "BBB");
  EXPECT_EQ(files.Records("MISSING", 3).Count(), 0);
}

// New files of one name take the free numbers in turn: a file already there (the program's own from
// before, or another's) is never replaced, and each file holds its own bytes.
TEST_F(DiskFilesTest, NewFilesOfOneNameTakeTheNextFreeNumbers) {
  const std::string csv = (dir / "csv").string() + "/";
  std::filesystem::create_directory(csv);
  Write("csv/RUN1.VO.csv", "earlier run");
  Write("csv/RUN1.VO-4.csv", "someone else's");
  EXPECT_EQ(files.WriteNew(csv, "RUN1.VO.csv", "a"), csv + "RUN1.VO-2.csv");
  EXPECT_EQ(files.WriteNew(csv, "RUN1.VO.csv", "b"), csv + "RUN1.VO-3.csv");
  EXPECT_EQ(files.WriteNew(csv, "RUN1.VO.csv", "c"), csv + "RUN1.VO-5.csv");
  EXPECT_EQ(files.WriteNew(csv, "RUN2.VO.csv", "d"), csv + "RUN2.VO.csv");
  const std::pair<const char*, const char*> kept[] = {{"RUN1.VO.csv", "earlier run"}, {"RUN1.VO-2.csv", "a"},
                                                      {"RUN1.VO-3.csv", "b"}, {"RUN1.VO-4.csv", "someone else's"},
                                                      {"RUN1.VO-5.csv", "c"}, {"RUN2.VO.csv", "d"}};
  for (const auto& [name, bytes] : kept) EXPECT_EQ(*files.Read(csv + name), bytes) << name;
}

TEST(NumberedNames, TheNumberGoesBeforeTheLastExtension) {
  const struct {
    const char* name;
    int n;
    const char* numbered;
  } cases[] = {{"RUN1.VO.csv", 1, "RUN1.VO.csv"}, {"RUN1.VO.csv", 2, "RUN1.VO-2.csv"},
               {"SRVO1234.csv", 12, "SRVO1234-12.csv"}, {"NOEXT", 3, "NOEXT-3"}, {".hidden", 2, ".hidden-2"}};
  for (const auto& c : cases) EXPECT_EQ(NumberedName(c.name, c.n), c.numbered) << c.name << " " << c.n;
}

}  // namespace
}  // namespace chemrep
