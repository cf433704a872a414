// The printer: a byte sink that is a file, a device or the standard input of a print command.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

#include "platform/files.h"

namespace chemrep {

// What a print job is: the report's kind in words ("Quantitation report") and the laboratory's number of
// the sample it is for (empty when it covers several samples).
struct PrintJobLabel {
  std::string kind;
  std::string sampleNumber;
};

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes; a destination that cannot be opened or written throws a Failure.
  virtual void Write(std::string_view bytes) = 0;
  // Ends a print job: everything sent so far reaches the destination (a print command then ends).
  virtual void EndJob() {}
  // Sends the job's last bytes and ends it: Write then EndJob, for a destination that can write them
  // from where they are.
  virtual void EndJobWith(std::string_view last) {
    Write(last);
    EndJob();
  }
  // Says what the job being printed is (the report's kind and the sample it is for), for destinations
  // that keep each job as a named file; a printer ignores it.
  virtual void LabelJob(const PrintJobLabel&) {}
  // The file the last ended job was kept as, for destinations that keep each job as a file ("" for
  // a printer).
  virtual std::string LastJobFile() const { return {}; }
  // How the files of the jobs are written, for destinations that keep each job as a file.
  virtual void SetNewFileOptions(const NewFileOptions&) {}
};

// Appends to a file or device, opened on the first byte of each job. A device or FIFO that does not
// take the bytes (no reader, printer off line) within the timeout is failure 24, device timeout; the
// program never hangs on it. Bytes that could not be sent when the printer is destroyed (a job that
// was never ended) are reported on the standard error. Given file options that tell where jobs go in
// (a batch run's), a plain file is kept open between jobs and takes each job in one write; a file
// renamed away or removed since the last job is not written to: the one under the name is.
class FilePrinter : public PrinterSink {
 public:
  static constexpr int kDeviceTimeoutMilliseconds = 5000;
  explicit FilePrinter(std::string path, int timeoutMilliseconds = kDeviceTimeoutMilliseconds)
      : path_(std::move(path)), timeout_(timeoutMilliseconds) {}
  ~FilePrinter() override;
  void Write(std::string_view bytes) override;
  void EndJob() override;
  // A file kept open takes the bytes written so far and `last` in one write, without copying `last`.
  void EndJobWith(std::string_view last) override;
  void SetNewFileOptions(const NewFileOptions& options) override { appending_ = options.appending; }

 private:
  bool Kept() const { return regular_ && appending_ != nullptr; }
  // Writes the buffer and then `tail` (bytes of the caller's) in one write where the file takes them.
  void FlushBuffer(std::string_view tail = {});
  void StartJobInFile(size_t jobSize);
  void Open();
  void Close();
  void TakeBackJob();
  std::string path_;
  int timeout_;
  int fd_ = -1;
  std::string buffer_;
  std::function<void(const FileEnd&, uint64_t)> appending_;
  bool fresh_ = false;     // opened for this job: its end is the one Open found
  uint64_t device_ = 0, inode_ = 0;
  bool regular_ = false;   // the destination is a plain file (not a device or FIFO)
  off_t jobStart_ = 0;     // its length when the job began
  size_t jobWritten_ = 0;  // the bytes of the job that went into it
};

// Runs a command (without a shell, arguments split on blanks) for each job and feeds it the bytes. A
// job is printed when the command has read all of it and exited with status 0, all within the timeout;
// a command that exits without reading the whole job, stops reading, or does not end is failure 24
// (DEVICE UNAVAILABLE) and is ended.
class CommandPrinter : public PrinterSink {
 public:
  explicit CommandPrinter(std::string command, int timeoutMilliseconds = FilePrinter::kDeviceTimeoutMilliseconds)
      : command_(std::move(command)), timeout_(timeoutMilliseconds) {}
  ~CommandPrinter() override;
  void Write(std::string_view bytes) override;
  void EndJob() override;

 private:
  void Start();
  void FlushBuffer();
  void AwaitReading();
  bool Exited(int& status);
  int EndCommand(int graceMilliseconds);
  void Finish(bool check);
  std::string command_;
  int timeout_;
  int fd_ = -1;
  pid_t pid_ = -1;
  std::string buffer_;
};

// Keeps the bytes in memory (tests); can be told to fail like a printer that is off.
class MemoryPrinter : public PrinterSink {
 public:
  void Write(std::string_view bytes) override;
  void EndJob() override { ++jobs; }
  void LabelJob(const PrintJobLabel& label) override { labels.push_back(label); }
  std::string bytes;
  int jobs = 0;
  std::vector<PrintJobLabel> labels;  // what each job said it is, in order
  std::optional<int16_t> failWith;  // failure number raised on the next write
  size_t failAfterBytes = 0;        // with failWith: the bytes taken before it fails (a disk that fills)
};

// The destination: "|command args" runs a command, anything else is a file or device path.
std::unique_ptr<PrinterSink> MakePrinter(const std::string& destination);

// The destination chosen by the command line, else CHEMREP_PRINTER, else LPT1.PRN here.
std::string PrinterDestination(const std::optional<std::string>& commandLine);

}  // namespace chemrep
