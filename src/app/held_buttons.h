// The virtual buttons held in a replay's frame, sorted by name. A player holds the same buttons for
// long stretches, so frames share one list until it changes: what a file read costs for them
// grows with what its bytes hold, never with the frames that keep them.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wildpath {

class HeldButtons {
 public:
  HeldButtons() = default;
  HeldButtons(std::vector<std::string> names)  // NOLINT: a list of names is held buttons
      : names_(names.empty() ? nullptr : std::make_shared<const std::vector<std::string>>(std::move(names))) {}
  HeldButtons(std::initializer_list<std::string> names) : HeldButtons(std::vector<std::string>(names)) {}

  const std::vector<std::string>& names() const {
    static const std::vector<std::string> kNone;
    return names_ ? *names_ : kNone;
  }
  auto begin() const { return names().begin(); }
  auto end() const { return names().end(); }
  size_t size() const { return names_ ? names_->size() : 0; }
  bool empty() const { return size() == 0; }
  /// The same list, not a copy of it.
  bool shares(const HeldButtons& other) const { return names_ == other.names_; }
  bool operator==(const HeldButtons& other) const { return shares(other) || names() == other.names(); }

 private:
  std::shared_ptr<const std::vector<std::string>> names_;
};

}  // namespace wildpath
