#include "backends/webstore/web_preferences.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "backends/webstore/store_text.h"

namespace backends {

namespace {

// Kept at the index by which the medium knows the copy, so entries must not be reordered or
// removed.
struct CopyState {
  std::string name;
  bool usable = true;   // false when it holds a bad text that could not be moved aside: keep off it
  bool behind = false;  // refused the latest save
  bool refusalLogged = false;
};

}  // namespace

struct WebPreferences::Impl {
  std::unique_ptr<StoreMedium> medium;
  Logger log;
  std::map<std::string, int, std::less<>> values;
  long long generation = 0;  // of the newest text read or saved
  std::vector<CopyState> copies;
  bool writable = false;
  bool unsaved = false;  // the latest values reached no copy (or the page may not write)
  bool written = false;  // written inside the open transaction
  // Begins not yet matched by a commit; saving waits until this returns to 0.
  int depth = 0;
  bool noticeShown = false;

  void say(const std::string& line) const {
    if (log) log(line);
  }

  void notifyOnce(const std::string& text) {
    if (noticeShown) return;
    noticeShown = true;
    medium->notify(text);
  }

  void open() {
    const StoreMedium::Access access = medium->access();
    writable = access == StoreMedium::Access::Writable;
    std::vector<std::optional<DecodedStoreText>> found;
    int best = -1;
    for (int i = 0; i < medium->copies(); ++i) {
      copies.emplace_back().name = medium->name(i);
      std::optional<std::string> text = medium->load(i);
      found.push_back(text ? std::optional(decodeStoreText(*text)) : std::nullopt);
      const auto& d = found.back();
      // On a tie the first copy wins: both took the same save.
      if (d && d->verdict == DecodedStoreText::Verdict::Good &&
          (best < 0 || d->store.generation > found[best]->store.generation))
        best = i;
    }
    std::string outcome = "started a fresh store";
    if (best >= 0) {
      values = std::move(found[best]->store.values);
      generation = found[best]->store.generation;
      outcome = "started from the " + copies[best].name + " copy (generation " + std::to_string(generation) + ")";
    }
    std::string keptAs;  // where the texts of a store that starts afresh went
    bool onlyNewer = true;
    for (size_t i = 0; i < found.size(); ++i) {
      const auto& d = found[i];
      if (!d || d->verdict == DecodedStoreText::Verdict::Good) continue;
      const std::string what = "Preferences: the " + copies[i].name + " copy " + d->reason;
      if (!writable) {
        // Another tab may be about to save over it; this one touches nothing.
        say(what + "; left it in place (this tab writes nothing) and " + outcome);
        continue;
      }
      const bool newer = d->verdict == DecodedStoreText::Verdict::Newer;
      if (std::optional<std::string> aside = medium->setAside(static_cast<int>(i), newer ? "newer" : "damaged")) {
        say(what + "; moved it to " + *aside + " and " + outcome);
        if (best < 0) {
          keptAs += (keptAs.empty() ? "" : " and ") + *aside;
          onlyNewer = onlyNewer && newer;
        }
      } else {
        copies[i].usable = false;
        say(what + " and cannot be moved aside; left it in place, will not write that copy this run, and " + outcome);
      }
    }
    // The player's progress is gone from where the game keeps it: they are told where it went.
    if (!keptAs.empty()) medium->notify(std::string(onlyNewer ? kNewerNotice : kUnreadableNotice) + keptAs + ".");
    if (access == StoreMedium::Access::OtherTab) {
      say("Preferences: the game is open in another tab; this tab keeps its changes in memory");
      notifyOnce(kOtherTabNotice);
    } else if (access == StoreMedium::Access::NotLoaded) {
      say("Preferences: the page did not read the store in; keeping changes in memory");
      notifyOnce(kNotLoadedNotice);
    }
  }

  // The whole store, one generation on, to every copy that may take it.
  void save() {
    if (!writable) {
      unsaved = true;
      return;
    }
    // The number rises even if every copy then refuses: from 17, one refused save and one accepted
    // leave 19 stored. It stops at the maximum because decodeStoreText rejects anything larger.
    if (generation < kMaxGeneration) ++generation;
    const std::string text = encodeStoreText({generation, values});
    bool kept = false;
    std::string refusedNow;
    for (size_t i = 0; i < copies.size(); ++i) {
      CopyState& c = copies[i];
      if (!c.usable) continue;
      c.behind = !medium->save(static_cast<int>(i), text);
      if (!c.behind) {
        kept = true;
      } else if (!c.refusalLogged) {
        // Never reset, so a copy's refusal is logged once per run even if it recovers and refuses
        // again.
        c.refusalLogged = true;
        refusedNow += (refusedNow.empty() ? "" : " and ") + c.name;
      }
    }
    if (!refusedNow.empty())
      say("Preferences: " + refusedNow + " refused a save; " +
          (kept ? "another copy holds it" : "keeping changes in memory") + ", writing again at every save");
    // One accepting copy is enough; the others stay marked behind, which makes the next outermost
    // commit save again.
    unsaved = !kept;
    if (unsaved) notifyOnce(kRefusedNotice);
  }

  void set(std::string_view key, int value) {
    auto it = values.find(key);
    if (it == values.end())
      values.emplace(std::string(key), value);
    else
      it->second = value;
    if (depth > 0)
      written = true;
    else
      save();
  }

  void commit() {
    // An unmatched commit does nothing, so depth cannot go negative. After two begins, the first
    // commit leaves 1 and returns; the second reaches 0 and goes on.
    if (depth == 0 || --depth > 0) return;
    // A commit with nothing new still carries values an earlier refusal left behind.
    if (written || unsaved || std::any_of(copies.begin(), copies.end(), [](const CopyState& c) { return c.behind; }))
      save();
    // Cleared even after a refused save, because unsaved and behind carry the retry.
    written = false;
  }
};

WebPreferences::WebPreferences(std::unique_ptr<StoreMedium> medium, Logger log) : impl_(std::make_unique<Impl>()) {
  // The medium and logger must be in place first, as open uses both.
  impl_->medium = std::move(medium);
  impl_->log = std::move(log);
  impl_->open();
}

WebPreferences::~WebPreferences() {
  // An unbalanced begin still lands its writes.
  if (impl_->depth > 0) {
    // Collapses nested begins, so a single commit reaches 0 and saves.
    impl_->depth = 1;
    impl_->commit();
  }
}

int WebPreferences::getInt(std::string_view key) {
  auto it = impl_->values.find(key);
  // A missing key reads as 0; has tells it from a stored 0.
  return it == impl_->values.end() ? 0 : it->second;
}

void WebPreferences::store(std::string_view key, int value) { impl_->set(key, value); }

bool WebPreferences::has(std::string_view key) { return impl_->values.find(key) != impl_->values.end(); }

std::map<std::string, int> WebPreferences::all() { return {impl_->values.begin(), impl_->values.end()}; }

void WebPreferences::beginTransaction() { ++impl_->depth; }

void WebPreferences::commitTransaction() { impl_->commit(); }

void WebPreferences::setLogger(Logger log) { impl_->log = std::move(log); }

// Writes waiting in an open transaction do not count until the commit tries to save them.
bool WebPreferences::persisted() const { return !impl_->unsaved; }

}  // namespace backends
