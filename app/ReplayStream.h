#pragma once
// A replay written to its file as the run goes, on a thread of its own: the run's memory does
// not grow with its length and no frame waits on the disk. The file belongs to this run alone:
// it is made anew (a run killed before it left one behind), and it goes when the stream ends
// unless it was kept under a name of its own.
//
// A file that cannot be made or written is not reported here: the stream goes on taking lines
// and drops them, and KeepAs tells what went wrong.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class ReplayStream {
 public:
  // Lines handed over and not yet written, at most: a disk this far behind ends the stream.
  static constexpr std::size_t kMaxBacklogBytes = 1 << 20;

  // Starts the file with `header`.
  ReplayStream(std::filesystem::path file, std::string header);
  // Writes what is left; a kept file is flushed to the disk, any other is removed.
  ~ReplayStream();
  ReplayStream(const ReplayStream&) = delete;
  ReplayStream& operator=(const ReplayStream&) = delete;

  // Hands whole lines over to the writing thread; `lines` is left empty, its capacity kept, so
  // that handing over again and again allocates nothing.
  void Append(std::string& lines);
  // Waits for every line handed over to be written, then renames the file to `name`, where it
  // stays when the stream ends; once per stream. Throws std::runtime_error saying why the file
  // cannot be kept.
  void KeepAs(const std::filesystem::path& name);

 private:
  void Run();
  // On the writing thread: `text` goes to the end of the file. Returns what went wrong, if so.
  std::string WriteOut(const std::string& text);

  const std::filesystem::path _path;  // where the stream is written
  int _fd = -1;                       // the writing thread's
  std::uint64_t _goodBytes = 0;       // the file's length after the last whole write
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _written;
  std::string _pending;           // handed over, waiting for the writing thread
  std::string _writing;           // being written
  std::uint64_t _handedOver = 0;  // counts hand-overs, the header first
  std::uint64_t _done = 0;        // the hand-overs written (or dropped on a fault)
  std::string _fault;             // the first thing that went wrong
  std::filesystem::path _keptAs;
  bool _stop = false;
  std::thread _thread;  // last: starts once everything above exists
};
