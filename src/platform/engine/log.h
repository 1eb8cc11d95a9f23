// The engine log: plain text lines fanned out to sinks (stderr, a file, a test's buffer).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  /// Write one line to every sink and to the in-memory history.
  void write(std::string_view line);
  /// Add a sink; returns its id for removeSink.
  int addSink(Sink sink);
  /// Remove a sink added earlier.
  void removeSink(int id);
  /// Every line written since the last takeLines (the driver's `log` command reads this).
  std::vector<std::string> takeLines();
  /// Every line written since the log was made or cleared, oldest first.
  const std::vector<std::string>& lines() const { return history_; }
  /// Forget the history (not the sinks).
  void clear();

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  std::vector<std::string> history_;
  size_t taken_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
