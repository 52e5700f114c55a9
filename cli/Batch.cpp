#include "cli/Batch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>

#include "cli/Failures.h"
#include "engine/text/TerminalText.h"

namespace seismoterra::cli {
namespace {

// Writes all of text in one write(2) call, repeated only for what a short write left.
bool WriteWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// One file's outcome: its output and notices, and its exit status (0: its work succeeded; its
// failure's message then ends the notices).
struct FileRun {
  FileOutput Output;
  int Status = kExitSuccess;
};

// A heading "==> FILE <==" follows a blank line but before the first output; each file's heading
// carries that line break, and the first output written leaves it out.
void RunOne(const std::vector<std::string>& files, std::size_t index, bool headed,
            const FileWork& work, FileRun& run) {
  const std::string& file = files[index];
  run.Output.Out.clear();  // the capacity carries over from file to file
  run.Output.Notices.clear();
  run.Status = kExitSuccess;
  try {
    if (headed) run.Output.Out.append("\n==> ").append(TerminalSafeText(file)).append(" <==\n");
    work(index, file, run.Output);
  } catch (...) {
    std::ostringstream message;
    run.Status = ReportFailure(file, message);
    run.Output.Notices += message.str();
  }
}

// Writes the files' outcomes, in the order of the list.
class Writer {
 public:
  Writer(const BatchOptions& options, bool headed) : m_options(options), m_headed(headed) {}

  void Write(const FileRun& run) noexcept {
    if (!run.Output.Notices.empty()) WriteWhole(m_options.ErrFd, run.Output.Notices);
    if (run.Status != kExitSuccess) {
      m_worst = std::max(m_worst, run.Status);
      return;
    }
    std::string_view out = run.Output.Out;
    if (m_headed && m_first) out.remove_prefix(1);
    m_first = false;
    // After a failed write nothing more is tried; the end of the run says so once.
    if (m_outWritten && !out.empty()) m_outWritten = WriteWhole(m_options.OutFd, out);
  }

  int Finish() {
    if (m_outWritten) return m_worst;
    WriteWhole(m_options.ErrFd, std::string(kOutputNotWrittenText) + '\n');
    return std::max(m_worst, kExitFile);
  }

 private:
  const BatchOptions& m_options;
  bool m_headed;
  bool m_first = true;
  bool m_outWritten = true;
  int m_worst = kExitSuccess;
};

// Works on the files on `jobs` threads, which take them in the order of the list; the calling
// thread writes each file's outcome once it and every file before it are done. A file is taken
// only while fewer than `window` outcomes wait to be written, so a slow file holds back at most
// that many finished ones in memory, and their buffers are reused.
void RunOnThreads(const std::vector<std::string>& files, bool headed, const FileWork& work,
                  std::size_t jobs, Writer& writer) {
  const std::size_t window = 4 * jobs;
  std::vector<FileRun> slots(window);
  std::vector<char> done(window, 0);
  std::mutex mutex;
  std::condition_variable slotFree;
  std::condition_variable fileDone;
  std::size_t next = 0;     // the next file to take
  std::size_t written = 0;  // the files whose outcome has been written
  auto worker = [&] {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        slotFree.wait(lock, [&] { return next >= files.size() || next < written + window; });
        if (next >= files.size()) return;
        index = next++;
      }
      RunOne(files, index, headed, work, slots[index % window]);
      {
        const std::lock_guard lock(mutex);
        done[index % window] = 1;
      }
      fileDone.notify_one();
    }
  };
  std::vector<std::jthread> threads;
  threads.reserve(jobs);
  for (std::size_t j = 0; j < jobs; ++j) threads.emplace_back(worker);
  for (std::size_t index = 0; index < files.size(); ++index) {
    const std::size_t slot = index % window;
    {
      std::unique_lock lock(mutex);
      fileDone.wait(lock, [&] { return done[slot] != 0; });
    }
    writer.Write(slots[slot]);
    {
      const std::lock_guard lock(mutex);
      done[slot] = 0;
      ++written;
    }
    slotFree.notify_all();
  }
}

}  // namespace

int ForEachFile(const std::vector<std::string>& files, FileHeadings headings, const FileWork& work,
                const BatchOptions& options) {
  // Anything the program wrote through the streams comes before the files' outputs.
  std::cout.flush();
  std::cerr.flush();
  const bool headed = headings == FileHeadings::WhenMany && files.size() > 1;
  Writer writer(options, headed);
  const std::size_t jobs = std::min<std::size_t>(std::max(options.Jobs, 1u), files.size());
  if (jobs > 1) {
    RunOnThreads(files, headed, work, jobs, writer);
  } else {
    FileRun run;
    for (std::size_t index = 0; index < files.size(); ++index) {
      RunOne(files, index, headed, work, run);
      writer.Write(run);
    }
  }
  return writer.Finish();
}

}  // namespace seismoterra::cli
