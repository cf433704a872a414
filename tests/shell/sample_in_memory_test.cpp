// One sample's road (quan file, reference files, computation, print, hold line, CSV) on files held in
// memory: the program reaches the laboratory's files only through its file interface, and the
// result is the same as on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/program.h"
#include "platform/lab_files.h"
#include "shell/report_loop.h"
#include "shell/start_up.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

std::string DemoFile(const std::string& name) { return ReadSourceFile("demo/" + name); }

const char* const kSampleFiles[] = {"quan/SAMPLE1.VO", "NAMES.VOW", "SURROGAT.VO", "REPORTS.FRM"};

// The demo's first batch record as a batch run takes it.
void TakeSample(Program& p) {
  Sample& s = p.sample;
  s.QuanFileName = Pad("SAMPLE1.VO", 14);
  s.ListCode = "VO";
  s.MatrixCode = "W";
  s.NameListFile = Pad("NAMES.VOW", 14);
  s.ClientName = Pad("Riverside Water Authority", 30);
  s.LabSampleNumber = Pad("L26-1216-03", 14);
  s.ClientSampleNumber = Pad("MW-3 DOWNGRADIENT", 24);
  s.DilutionText = Pad("1", 8);
  p.quan.SampleFactor = 1.0f;
  p.quan.SurrogateDilution = 1.0f;
  p.quan.BatchMode = true;
  p.CsvDir = "csv/";
}

class SampleInMemory : public Lab {};

TEST_F(SampleInMemory, PrintsHoldsAndWritesAsOnTheDisk) {
  Settings settings;
  settings.QuanDir = "quan/";
  WriteConfig(settings);

  // On the disk.
  std::filesystem::create_directories(dir / "quan");
  std::filesystem::create_directories(dir / "csv");
  for (const char* name : kSampleFiles) Write(name, DemoFile(name));
  StartUpOnly();
  TakeSample(p);
  ComputeAndPrintSample(p);
  const std::string onDisk = printer.bytes;
  ASSERT_NE(onDisk.find("L26-1216-03"), std::string::npos);

  // In memory, from an empty directory but for the settings.
  for (const char* name : kSampleFiles) std::filesystem::remove(dir / name);
  MemoryFiles files;
  for (const char* name : kSampleFiles) files.files[name] = DemoFile(name);
  ScriptedBackend memoryKeys;
  Console memoryConsole{memoryKeys};
  MemoryPrinter memoryPrinter;
  Program m{memoryConsole, memoryPrinter, clock, files};
  StartUp(m);
  TakeSample(m);
  ComputeAndPrintSample(m);

  EXPECT_EQ(memoryPrinter.bytes, onDisk);
  EXPECT_EQ(files.files["SURRHOLD.VO"], Read("SURRHOLD.VO"));
  EXPECT_EQ(files.files["csv/SAMPLE1.VO.csv"], Read("csv/SAMPLE1.VO.csv"));
  // What the memory program wrote reached no disk: the second sample's files are the first's alone.
  const std::string hold = Read("SURRHOLD.VO");
  EXPECT_EQ(std::count(hold.begin(), hold.end(), '\n'), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "csv" / "SAMPLE1.VO-2.csv"));
}

}  // namespace
}  // namespace chemrep::testing
