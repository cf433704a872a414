// The laboratory's files as the program reaches them: read whole, appended to, written whole. The
// disk's files with a sample's reference files read once, or files held in memory for tests.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "text/records.h"

namespace chemrep {

class LabFiles {
 public:
  virtual ~LabFiles() = default;

  // True when the file (its name matched ignoring case where it is not found as given) can be read.
  virtual bool CanRead(const std::string& path) = 0;
  // The file whole, or null when there is no file of that name (a directory counts as none); throws
  // a Failure when it exists but cannot be read.
  virtual std::shared_ptr<const std::string> Read(const std::string& path) = 0;
  // Appends in one write, creating the file when missing; throws a Failure (nothing is added then).
  virtual void Append(const std::string& path, std::string_view bytes) = 0;
  // Writes the file whole: a failure leaves the old file as it was. Throws a Failure.
  virtual void WriteWhole(const std::string& path, std::string_view bytes) = 0;
  // Writes a new file into dir (ending with "/") under name, or with "-2", "-3" ... before its last
  // extension when the name is taken, never replacing a file; returns its path. Throws a Failure. A
  // name written before takes a number after the last one it took.
  virtual std::string WriteNew(const std::string& dir, const std::string& name, std::string_view bytes) = 0;
  // How WriteNew writes its files from now on (a batch names them in its journal and syncs them later).
  virtual void SetNewFileOptions(const NewFileOptions&) {}
  // A file changed by other means (appended to through a file kept open): read again on its next use.
  virtual void Forget(const std::string& /*path*/) {}

  // The records of a file (none when it is missing).
  RecordImage Records(const std::string& path, size_t recordSize);

  // Marks the span of one sample: the reference files it reads are read once, on their first use,
  // and come from memory after that; the next sample reads them again, so a list edited between
  // samples is always the one used. `own` names the sample's own file (its quan file), which is
  // read for this sample alone also within a run.
  class SampleScope {
   public:
    explicit SampleScope(LabFiles& files, std::string own = {}) : files_(files) { files_.EnterSample(std::move(own)); }
    ~SampleScope() { files_.LeaveSample(); }
    SampleScope(const SampleScope&) = delete;
    SampleScope& operator=(const SampleScope&) = delete;

   private:
    LabFiles& files_;
  };

  // Marks a batch run: the reference files its samples read (surrogate files, name lists, METHODS.CFG,
  // the letterhead) are read once for the whole run and kept until it ends; only each sample's own
  // file is read for it. A file the run writes or appends to is read again on its next use. The files
  // are the run's: once it ends, the next sample reads them anew.
  class RunScope {
   public:
    explicit RunScope(LabFiles& files) : files_(files) { files_.EnterRun(); }
    ~RunScope() { files_.LeaveRun(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    LabFiles& files_;
  };

 protected:
  virtual void EnterSample(std::string /*own*/) {}
  virtual void LeaveSample() {}
  virtual void EnterRun() {}
  virtual void LeaveRun() {}
};

// The files on the disk (platform/files.h). Within a sample each file read is kept (within a batch
// run, for the whole run but for the sample's own file); a file written or appended to is read again on
// its next use.
class DiskFiles : public LabFiles {
 public:
  bool CanRead(const std::string& path) override;
  std::shared_ptr<const std::string> Read(const std::string& path) override;
  void Append(const std::string& path, std::string_view bytes) override;
  void WriteWhole(const std::string& path, std::string_view bytes) override;
  std::string WriteNew(const std::string& dir, const std::string& name, std::string_view bytes) override;
  void SetNewFileOptions(const NewFileOptions& options) override { newFiles_ = options; }
  void Forget(const std::string& path) override;

 private:
  void EnterSample(std::string own) override;
  void LeaveSample() override;
  void EnterRun() override;
  void LeaveRun() override;
  NewFileOptions newFiles_;
  std::set<std::string> cleaned_;  // directories whose temporaries of killed runs are gone
  std::map<std::string, int, std::less<>> numbers_;  // the number the last new file of a name took (1: the name)
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> read_;  // null: none there
  int depth_ = 0;
  // Within a batch run: the files kept for the run (read_ then holds only the sample's own file).
  bool inRun_ = false;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> run_;
  std::string own_;  // the sample's own file, read for it alone
  // The sample's own file as read, and the room of the last one's, read into again by the next sample.
  std::shared_ptr<std::string> ownBytes_;
  std::string ownRoom_;
};

// Files held in memory by their exact path, for tests: nothing of them reaches the disk.
class MemoryFiles : public LabFiles {
 public:
  bool CanRead(const std::string& path) override { return files.count(path) != 0; }
  std::shared_ptr<const std::string> Read(const std::string& path) override;
  void Append(const std::string& path, std::string_view bytes) override { files[path].append(bytes); }
  void WriteWhole(const std::string& path, std::string_view bytes) override { files[path] = std::string(bytes); }
  std::string WriteNew(const std::string& dir, const std::string& name, std::string_view bytes) override;

  std::map<std::string, std::string> files;
};

}  // namespace chemrep
