// The printer: a file or device appended to, a print command fed on its standard input, and a
// destination that cannot take the bytes reported as the printer failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/failure.h"
#include "platform/printer.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class Printers : public Lab {
 protected:
  // A report that a full disk cuts short, then the next one; the report's last bytes given with its end
  // when `endedWithItsLastBytes`.
  void JobWholeOrNotAtAll(bool keptOpen, bool endedWithItsLastBytes);
};

TEST_F(Printers, FileDestinationIsAppendedToJobAfterJob) {
  Write("LPT1.PRN", "earlier\r\n");
  auto printer = MakePrinter("LPT1.PRN");
  printer->Write("\x1b@REPORT");
  printer->Write(std::string(20000, 'x'));  // more than one buffer
  printer->EndJob();
  printer->Write("second job\r\n");
  printer->EndJob();
  EXPECT_EQ(Read("LPT1.PRN"), "earlier\r\n\x1b@REPORT" + std::string(20000, 'x') + "second job\r\n");
}

TEST_F(Printers, DestinationThatCannotBeOpenedIsTheDeviceFailure) {
  auto printer = MakePrinter((dir / "no-such-dir" / "LPT1").string());
  EXPECT_EQ(FailureOf([&] { printer->Write("x"); }), kDeviceTimeout) << "the first byte already fails";
  std::filesystem::create_directories(dir / "no-such-dir");
  printer->Write("y");  // switched on again: the next job goes through
  printer->EndJob();
  EXPECT_EQ(Read("no-such-dir/LPT1"), "y");
}

TEST_F(Printers, CommandGetsTheBytesOnItsInput) {
  auto printer = MakePrinter("|tee " + (dir / "spool.out").string());
  printer->Write("page one\r\n\x0c");
  printer->Write("page two\r\n");
  printer->EndJob();
  EXPECT_EQ(Read("spool.out"), "page one\r\n\x0cpage two\r\n");
}

TEST_F(Printers, CommandThatFailsIsTheDeviceFailure) {
  auto missing = MakePrinter("|no-such-print-command-here -d lab");
  EXPECT_EQ(FailureOf([&] {
              missing->Write("x");
              missing->EndJob();
            }),
            kDeviceTimeout);
  auto refusing = MakePrinter("|false");
  EXPECT_EQ(FailureOf([&] {
              refusing->Write("x");
              refusing->EndJob();
            }),
            kDeviceTimeout);
  auto empty = MakePrinter("|   ");
  EXPECT_EQ(FailureOf([&] { empty->Write("x"); }), kDeviceTimeout);
}

// A FIFO (or a device) that does not take the stream never holds the program: without a reader, and
// with a reader that stops reading, it is the device-timeout failure within the printer's timeout.
// A job counts as printed only when the command read all of it and ended: one that exits without
// reading it, reads part of it, or stops reading without exiting is the device failure within the time
// limit, and the command is ended (no process is left waiting).
TEST_F(Printers, ACommandThatDoesNotReadTheWholeJobIsTheDeviceFailure) {
  std::signal(SIGPIPE, SIG_IGN);  // as MakePrinter sets it: a command gone away is a failure, not the end
  const std::filesystem::path script = dir / "printer.sh";
  const struct {
    const char* what;
    const char* body;
  } commands[] = {
      {"exits at once", "exit 0"},
      {"reads a little", "head -c 3000 > /dev/null"},
      {"never reads", "exec sleep 100000"},
  };
  for (const auto& c : commands) {
    for (const size_t size : {size_t{20000}, size_t{300000}}) {  // within the pipe's buffer, and past it
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
      std::filesystem::remove(dir / "pid");
      {
        std::ofstream out(script);
        out << "#!/bin/sh\necho $$ > '" << (dir / "pid").string() << "'\n" << c.body << "\n";
      }
      std::filesystem::permissions(script, std::filesystem::perms(0755));
      const auto start = std::chrono::steady_clock::now();
      CommandPrinter printer(script.string(), 400);
      const int16_t failure = FailureOf([&] {
        printer.Write(std::string(size, 'x'));
        printer.EndJob();
      });
      EXPECT_EQ(failure, kDeviceTimeout);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
      ASSERT_TRUE(Exists("pid"));
      const pid_t pid = static_cast<pid_t>(std::stol(Read("pid")));
      EXPECT_NE(::kill(pid, 0), 0) << "the command was ended and reaped";
    }
  }
  // A command that reads it all still prints.
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ncat > '" << (dir / "all").string() << "'\n";
  }
  CommandPrinter printer(script.string(), 400);
  printer.Write(std::string(300000, 'y'));
  printer.EndJob();
  EXPECT_EQ(Read("all"), std::string(300000, 'y'));
}

TEST_F(Printers, AFifoThatTakesNothingTimesOut) {
  const std::string fifo = (dir / "LPT1").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  using Clock = std::chrono::steady_clock;
  {
    FilePrinter noReader(fifo, 300);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(FailureOf([&] { noReader.Write("\x1b@REPORT"); }), kDeviceTimeout);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, but never read
  ASSERT_GE(reader, 0);
  {
    FilePrinter stalled(fifo, 300);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(FailureOf([&] {
                for (int i = 0; i < 100; ++i) stalled.Write(std::string(8192, 'x'));
                stalled.EndJob();
              }),
              kDeviceTimeout)
        << "more than the pipe holds";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  }
  // A reader that reads: the stream goes through.
  char drain[65536];
  while (::read(reader, drain, sizeof drain) > 0) {
  }
  FilePrinter working(fifo, 300);
  working.Write("page");
  working.EndJob();
  EXPECT_EQ(::read(reader, drain, sizeof drain), 4);
  ::close(reader);
}

// A print command that cannot be started fails the job; when it can be again, the next job goes out
// alone, without the bytes of the one that failed.
TEST_F(Printers, AJobThatFailedIsNotSentWithTheNext) {
  const std::string command = (dir / "printcmd").string();
  auto printer = MakePrinter("|" + command);
  EXPECT_EQ(FailureOf([&] {
              printer->Write("first report");
              printer->EndJob();
            }),
            kDeviceTimeout);
  {
    std::ofstream script(command);
    script << "#!/bin/sh\ncat >> '" << (dir / "printed").string() << "'\n";
  }
  std::filesystem::permissions(command, std::filesystem::perms(0755));
  printer->Write("second report");
  printer->EndJob();
  EXPECT_EQ(Read("printed"), "second report");
}

// A disk that fills in the middle of a report leaves the printer file as it was before the report,
// never half a report without its closing form feed.
TEST_F(Printers, AJobReachesAPrinterFileWholeOrNotAtAll) {
  for (const bool keptOpen : {false, true}) {
    for (const bool endedWithItsLastBytes : {false, true}) {
      SCOPED_TRACE(std::string(keptOpen ? "kept open for a run" : "opened for each job") +
                   (endedWithItsLastBytes ? ", the last bytes given with the end" : ""));
      JobWholeOrNotAtAll(keptOpen, endedWithItsLastBytes);
    }
  }
}

void Printers::JobWholeOrNotAtAll(bool keptOpen, bool endedWithItsLastBytes) {
  Write("LPT1.PRN", "earlier report\f");
  FilePrinter printer("LPT1.PRN");
  NewFileOptions options;
  if (keptOpen) options.appending = [](const FileEnd&, uint64_t) {};
  printer.SetNewFileOptions(options);
  DiskFullAfter(12000);
  EXPECT_EQ(FailureOf([&] {
              printer.Write("\x1b@");
              for (int k = 0; k < 9; ++k) printer.Write(std::string(2000, 'x'));  // several flushes
              if (endedWithItsLastBytes) {
                printer.EndJobWith(std::string(2000, 'x') + "\f");  // the disk fills within its one write
              } else {
                printer.Write(std::string(2000, 'x'));
                printer.Write("\f");
                printer.EndJob();
              }
            }),
            kDiskFull);
  DiskHasRoom();
  EXPECT_EQ(Read("LPT1.PRN"), "earlier report\f");
  printer.Write("next report\f");
  printer.EndJob();
  EXPECT_EQ(Read("LPT1.PRN"), "earlier report\fnext report\f");
}

// A batch run keeps its printer file open between jobs: each job goes in whole with one write, after
// telling where the file ends (for the run's journal); a printer file renamed away (to be printed) or
// removed between jobs is left alone, and the next job goes into the file under the name.
TEST_F(Printers, APrinterFileKeptOpenForARunTakesEachJobWhereItsNameIsNow) {
  Write("LPT1.PRN", "earlier\f");
  FilePrinter printer("LPT1.PRN");
  std::vector<std::pair<FileEnd, uint64_t>> told;
  NewFileOptions options;
  options.appending = [&](const FileEnd& end, uint64_t length) { told.emplace_back(end, length); };
  printer.SetNewFileOptions(options);
  const std::string x(20000, 'x');
  auto job = [&](const std::string& text) {
    printer.Write("\x0f");
    printer.Write(text);
    printer.Write(x);  // more than a printer's buffer: still one job
    printer.Write("\f");
    printer.EndJob();
  };
  job("first");
  const FileEnd first = FileEndOf("LPT1.PRN");
  // A job's last bytes given with its end go in with the rest in the job's one write, also when they
  // are the whole job.
  printer.Write("\x0f");
  printer.Write("second");
  printer.EndJobWith(x + "\f");
  std::filesystem::rename(dir / "LPT1.PRN", dir / "PRINTED.PRN");
  printer.EndJobWith("\x0f" "third" + x + "\f");
  std::filesystem::remove(dir / "LPT1.PRN");
  job("fourth");
  EXPECT_EQ(Read("PRINTED.PRN"), "earlier\f\x0f" "first" + x + "\f\x0f" "second" + x + "\f");
  EXPECT_EQ(Read("LPT1.PRN"), "\x0f" "fourth" + x + "\f");
  ASSERT_EQ(told.size(), 4u);
  const uint64_t jobLength = 1 + 5 + 20000 + 1;
  EXPECT_EQ(told[0].first.size, 8u);
  EXPECT_EQ(told[0].second, jobLength);
  EXPECT_EQ(told[1].first, first) << "the second job starts where the first ended";
  EXPECT_EQ(told[1].second, jobLength + 1);
  EXPECT_NE(told[2].first.inode, first.inode) << "the third job goes into a new file under the name";
  EXPECT_EQ(told[2].first.size, 0u);
  EXPECT_EQ(told[3].first.size, 0u);
}

// Bytes of a job that was never ended cannot be reported in a window when the printer goes away: they
// are reported on the standard error instead of being dropped without a word.
TEST_F(Printers, BytesThatCannotBeSentAtTheEndAreNotDroppedSilently) {
  ::testing::internal::CaptureStderr();
  {
    FilePrinter printer("LPT1.PRN");
    printer.Write(std::string(500, 'x'));     // opens the destination
    printer.Write(std::string(100, 'y'));     // waits in the buffer
    DiskFullAfter(550);                       // (the captured standard error is a file with this limit too)
  }
  DiskHasRoom();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the last printed bytes were not sent (failure 61"), std::string::npos) << said;
  EXPECT_EQ(Read("LPT1.PRN"), "") << "a job the disk could not take whole is taken back";
}

TEST_F(Printers, DestinationComesFromTheCommandLineThenTheEnvironment) {
  const char* old = std::getenv("CHEMREP_PRINTER");
  const std::string saved = old ? old : "";
  ::setenv("CHEMREP_PRINTER", "|lp -d lab", 1);
  EXPECT_EQ(PrinterDestination(std::string("/dev/usb/lp0")), "/dev/usb/lp0");
  EXPECT_EQ(PrinterDestination(std::nullopt), "|lp -d lab");
  ::unsetenv("CHEMREP_PRINTER");
  EXPECT_EQ(PrinterDestination(std::nullopt), "LPT1.PRN");
  if (old) ::setenv("CHEMREP_PRINTER", saved.c_str(), 1);
}

TEST_F(Printers, MemoryPrinterFailsLikeAPrinterThatIsOff) {
  printer.failWith = kDeviceTimeout;
  EXPECT_EQ(FailureOf([&] { printer.Write("x"); }), kDeviceTimeout);
  EXPECT_EQ(printer.bytes, "");
}

}  // namespace
}  // namespace chemrep::testing
