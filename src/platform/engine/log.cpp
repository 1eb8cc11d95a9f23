/*
 * Keeps a bounded history of lines and passes each new one to the sinks. taken_ counts the lines
 * at its front already handed out by takeLines, so whatever shortens the history must adjust it.
 */
#include "platform/engine/log.h"

#include <algorithm>

namespace engine {

// Long runs (soak, autoplay --all) would grow the history forever; keep the recent tail.
static constexpr size_t kHistoryLimit = 20000;

void Log::write(std::string_view line) {
  if (history_.size() >= kHistoryLimit) {
    size_t drop = history_.size() / 2;
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
    // With 20000 lines, 10000 go: a mark at 15000 moves to 5000, still before the same unread
    // line.
    taken_ = taken_ > drop ? taken_ - drop : 0;
  }
  history_.emplace_back(line);
  for (auto& e : sinks_) e.sink(line);
}

int Log::addSink(Sink sink) {
  sinks_.push_back({nextId_, std::move(sink)});
  return nextId_++;
}

void Log::removeSink(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; }), sinks_.end());
}

std::vector<std::string> Log::takeLines() {
  std::vector<std::string> out(history_.begin() + static_cast<std::ptrdiff_t>(taken_), history_.end());
  taken_ = history_.size();
  return out;
}

void Log::clear() {
  history_.clear();
  taken_ = 0;
}

}  // namespace engine
