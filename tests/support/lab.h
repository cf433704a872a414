// A test laboratory: a fresh temporary directory as the current directory, and a Program wired to a
// scripted keyboard, a memory printer and a fixed clock.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "platform/scripted.h"
#include "core/program.h"

namespace chemrep::testing {

class Lab : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Files in the lab directory (paths relative to it).
  void Write(const std::string& name, const std::string& bytes);
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // CHEMREP.CFG with these settings and PRINTER.CFG with plain dot-matrix codes, so start-up shows no message.
  void WriteConfig(const Settings& s = Settings{});
  static std::string DotMatrixPrinterCfg();

  // Files may grow to at most this many bytes from now on (writes beyond fail as on a full disk; the
  // tests may run as root, which a read-only folder does not stop). DiskHasRoom, or the end of the
  // test, lifts the limit.
  void DiskFullAfter(rlim_t bytes);
  void DiskHasRoom();

  // Runs the whole program (start-up, main menu ...) until it ends; the keys must lead to an end.
  ProgramEnd RunProgramToEnd();
  // Runs start-up only (windows defined, settings and codes loaded).
  void StartUpOnly();

  // Screen reading, 1-based like the layouts: the text of a row, of a span, an attribute.
  std::string Row(int row1) const { return con.RowText(row1 - 1); }
  std::string At(int row1, int col1, int count) const { return con.TextAt(row1, col1, count); }
  uint8_t AttrAt(int row1, int col1) const { return con.at(row1 - 1, col1 - 1).attr; }
  // The form's note on the bottom line (why an answer was refused), without the blanks around it.
  std::string NoteLine() const;
  // The whole screen as 25 lines of text (for failure messages).
  std::string ScreenDump() const;
  // The whole screen as 25 lines of UTF-8 text, box drawing and all (for screen fixtures).
  std::string ScreenText() const;

  std::filesystem::path dir;
  std::filesystem::path oldCwd;
  ScriptedBackend keys;
  Console con{keys};
  MemoryPrinter printer;
  FixedClock clock;
  Program p{con, printer, clock};

 private:
  bool diskLimited_ = false;
  rlimit savedLimit_{};
  sighandler_t savedXfsz_ = SIG_DFL;
};

// The number of the Failure f throws, or 0 when it throws none.
int16_t FailureOf(const std::function<void()>& f);

// A child process that does work, which calls hold() once it holds what it must (a lock, say): hold tells
// the parent and never returns, so the child stays as it is until it is killed. Returns the child once it
// holds, -1 when it could not be made.
pid_t ForkHolding(const std::function<void(const std::function<void()>& hold)>& work);

}  // namespace chemrep::testing
