// Listing a host directory for the directory pop-up: ordinary files only, hidden files left out, and a
// directory that cannot be listed gives nothing instead of a failure.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/directory_listing.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class HostListing : public Lab {
 protected:
  std::vector<std::string> Listed(const std::string& path) {
    std::vector<std::string> names = HostDirectories().OrdinaryFiles(path);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(HostListing, OrdinaryFilesAndLinksToThemOnly) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "d");
  Write("d/SAMPLE1.VO", "x");
  Write("d/blank1.vo", "");
  Write("d/.hidden", "x");
  fs::create_directory(dir / "d" / "sub");
  fs::create_directory(dir / "d" / ".git");
  fs::create_symlink("SAMPLE1.VO", dir / "d" / "linked.vo");
  fs::create_symlink("sub", dir / "d" / "linked-dir");
  fs::create_symlink("gone.vo", dir / "d" / "dangling.vo");
  ASSERT_EQ(::mkfifo((dir / "d" / "pipe").c_str(), 0600), 0);
  const std::vector<std::string> want = {"SAMPLE1.VO", "blank1.vo", "linked.vo"};
  EXPECT_EQ(Listed("d"), want);
  EXPECT_EQ(Listed((dir / "d").string()), want) << "an absolute path";
  EXPECT_EQ(Listed("."), std::vector<std::string>{}) << "the lab itself holds only the folder";
}

TEST_F(HostListing, WhatCannotBeListedGivesNothing) {
  namespace fs = std::filesystem;
  Write("FILE.VO", "x");
  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  const std::string cases[] = {"missing", "missing/deeper", "FILE.VO", "loop-a", std::string(5000, 'n'), ""};
  for (const std::string& path : cases) EXPECT_EQ(Listed(path), std::vector<std::string>{}) << path.substr(0, 20);
}

// Root reads every directory, so there the listing runs in a child process that has given up root.
TEST_F(HostListing, AnUnreadableDirectoryGivesNothing) {
  std::filesystem::create_directory(dir / "locked");
  Write("locked/A.VO", "x");
  ASSERT_EQ(::chmod(dir.c_str(), 0711), 0);
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    if (::opendir("locked") != nullptr) ::_exit(101);  // still readable: the test would show nothing
    ::_exit(HostDirectories().OrdinaryFiles("locked").empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod((dir / "locked").c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) >= 100) GTEST_SKIP() << "no unprivileged user to read the directory as";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable directory listed files";
}

}  // namespace
}  // namespace chemrep::testing
