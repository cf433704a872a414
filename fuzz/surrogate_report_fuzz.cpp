// The surrogate report of the demo laboratory's volatiles on a hold file of any bytes: printed, kept
// as a worksheet and archived. Never a crash, and the hold file read is never lost: it is archived
// whole (the archive holds its bytes) or stays as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program.h"
#include "fuzz_lab.h"
#include "shell/surrogate_report_job.h"

using namespace chemrep;

namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterDemoLab();
  fuzz::RestoreDemoLab();
  const std::string hold(fuzz::AsText(data, size));
  fuzz::WriteLabFile("SURRHOLD.VO", hold);
  std::vector<std::filesystem::path> before;
  for (const auto& entry : std::filesystem::directory_iterator(".")) before.push_back(entry.path());

  fuzz::FuzzProgram program;
  program.keys = ScriptedBackend{};
  program.keys.Type("VO").Key1(kEnter);
  for (int i = 0; i < 8; ++i) program.keys.Key1(' ');  // for the messages of damaged lines
  fuzz::Expecting([&] { PrintSurrogateReport(program.p); });

  if (std::filesystem::exists("SURRHOLD.VO")) {
    if (Bytes("SURRHOLD.VO") != hold) __builtin_trap();
    return 0;
  }
  // Archived: one new file of the method's code holds the hold file's bytes.
  bool archived = false;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::filesystem::path& path = entry.path();
    if (std::find(before.begin(), before.end(), path) == before.end() && path.extension() == ".VO")
      archived = archived || Bytes(path) == hold;
  }
  if (!archived) __builtin_trap();
  return 0;
}
