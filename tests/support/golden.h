// Golden files: printed streams and written files compared byte for byte with a fixture of the tests.
#pragma once
#include <string>
#include <vector>

namespace chemrep::testing {

// The path of tests/fixtures/<relative>.
std::string FixturePath(const std::string& relative);

// The bytes of a fixture ("" when it is missing).
std::string ReadFixture(const std::string& relative);
// The bytes of a file of the source tree, such as demo/NAMES.VOW ("" when it is missing).
std::string ReadSourceFile(const std::string& relative);

// The CR LF lines of printed bytes; what follows the last line end is the last item ("" after a final
// line end).
std::vector<std::string> SplitLines(const std::string& bytes);

// Compares actual with the fixture. On a difference (or a missing fixture) it is a test failure naming
// the first differing line (CR LF lines, control bytes shown as ^X), and the actual bytes are left in
// keepDir as <fixture name>.actual for inspection.
void ExpectGolden(const std::string& relative, const std::string& actual, const std::string& keepDir);

}  // namespace chemrep::testing
