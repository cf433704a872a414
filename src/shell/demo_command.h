// "chemrep demo DIR": a copy of the demo laboratory to try the program on, made from the installed one.
#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

// Exit statuses of chemrep demo.
constexpr int kDemoCopied = 0, kDemoFailed = 1, kDemoUsage = 2;

// The places where the demo laboratory may be for the chemrep at this path, the first that exists
// wins: run from its build folder (one that holds CMakeCache.txt), the demo/ of the source tree it
// was built from; installed, PREFIX/share/chemrep/demo beside the program's bin/, then the same
// under the prefix it was built for.
std::vector<std::filesystem::path> DemoLocations(const std::filesystem::path& executable);

// The first of the locations that is a directory.
std::optional<std::filesystem::path> FindDemo(const std::vector<std::filesystem::path>& locations);

// True for the files a run of the program leaves in its directory (printed reports, archived hold
// files, temporary and log files): they are no part of the demo and are never copied.
bool IsLeftByARun(const std::string& fileName);

// Copies the demo laboratory at demo into target, which must be missing (it is made) or an empty
// directory. Says on out where the copy is and how to start there, on err why nothing was copied;
// a copy that fails half-way is taken away again. Returns one of the statuses above.
int CopyDemo(const std::filesystem::path& demo, const std::filesystem::path& target, std::ostream& out,
             std::ostream& err);

// The whole command: the arguments after "demo" (one directory), the demo found for the running
// program.
int RunDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace chemrep
