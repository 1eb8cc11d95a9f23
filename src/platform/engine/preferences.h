// The preferences store: integers under exact, case-sensitive string keys. A missing key reads 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  virtual ~Preferences() = default;
  /// The value under key, 0 when it was never written.
  virtual int getInt(std::string_view key) = 0;
  /// Store a value; it is visible to every later read at once.
  void setInt(std::string_view key, int value) {
    ++writes_;
    store(key, value);
  }
  /// How many writes there have been: what a reader keeps from the store holds while this stays.
  uint64_t writeCount() const { return writes_; }
  /// Every stored key and value, sorted by key.
  virtual std::map<std::string, int> all() = 0;
  /// A value was ever written under key (a stored 0 from a missing key).
  virtual bool has(std::string_view key) { return all().contains(std::string(key)); }
  /// Writes between begin and commit land together or not at all (nesting is counted).
  virtual void beginTransaction() {}
  virtual void commitTransaction() {}

 protected:
  /// Keep a written value (setInt has counted the write).
  virtual void store(std::string_view key, int value) = 0;

 private:
  uint64_t writes_ = 0;
};

/// Keeps values in memory: tests, and the driver without --data-dir (a fresh install).
class MemoryPreferences : public Preferences {
 public:
  int getInt(std::string_view key) override;
  std::map<std::string, int> all() override { return {values_.begin(), values_.end()}; }
  bool has(std::string_view key) override { return values_.find(key) != values_.end(); }

 protected:
  void store(std::string_view key, int value) override;

 private:
  std::map<std::string, int, std::less<>> values_;
};

/// Groups writes into one transaction for the lifetime of the object.
class PreferencesTransaction {
 public:
  explicit PreferencesTransaction(Preferences& p) : p_(p) { p_.beginTransaction(); }
  ~PreferencesTransaction() { p_.commitTransaction(); }
  PreferencesTransaction(const PreferencesTransaction&) = delete;
  PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;

 private:
  Preferences& p_;
};

}  // namespace engine
