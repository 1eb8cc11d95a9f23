#include "platform/engine/component_store.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {

namespace {
// A list is packed once it has more holes than this and they are half of it.
constexpr size_t kPackAfter = 64;

bool packable(const ComponentKind& k) { return k.holes > kPackAfter && k.holes * 2 > k.ticking.size(); }
}  // namespace

void ComponentDelete::operator()(Component* c) const { ComponentStore::free(c); }

void ComponentStore::free(Component* c) {
  ComponentKind* kind = c->kind_;
  if (!kind) {
    delete c;
    return;
  }
  c->~Component();
  kind->storage.release(c);
}

void ComponentStore::startTicking(Component* c) {
  ComponentKind& k = *c->kind_;
  if (!k.tickRun) return;
  const size_t at = k.ticking.size();
  c->tickIndex_ = at;
  k.ticking.push_back(c);
  k.order.push_back(created_++);
  if (!runs_.empty() && runs_.back().kind == &k && runs_.back().end == at)
    ++runs_.back().end;
  else
    runs_.push_back({&k, at, at + 1});
}

void ComponentStore::stopTicking(Component* c) {
  if (c->tickIndex_ == Component::kNotTicking) return;
  ComponentKind& k = *c->kind_;
  k.ticking[c->tickIndex_] = nullptr;
  c->tickIndex_ = Component::kNotTicking;
  ++k.holes;
  packDue_ = packDue_ || packable(k);
}

void ComponentStore::tick() {
  // By index and through a copy of each run: an update() may create components, which adds runs
  // and lengthens the last one (a new component has not started, so this pass skips it anyway).
  const size_t n = runs_.size();
  for (size_t r = 0; r < n; ++r) {
    const Run run = runs_[r];
    run.kind->tickRun(run.kind->ticking, run.begin, run.end);
  }
  pack();
}

void ComponentStore::pack() {
  if (!packDue_) return;
  packDue_ = false;
  const bool all = std::exchange(packAll_, false);
  for (auto& [type, kind] : kinds_) {
    ComponentKind& k = *kind;
    if (!packable(k) && !(all && k.holes > 0)) continue;
    size_t n = 0;
    for (size_t i = 0; i < k.ticking.size(); ++i) {
      if (!k.ticking[i]) continue;
      k.ticking[i]->tickIndex_ = n;
      k.ticking[n] = k.ticking[i];
      k.order[n++] = k.order[i];
    }
    k.ticking.resize(n);
    k.order.resize(n);
    k.holes = 0;
  }
  schedule();
}

// The runs again, from every list's creation numbers (only after a pack: it moves entries).
void ComponentStore::schedule() {
  std::vector<std::tuple<uint64_t, ComponentKind*, size_t>> all;
  for (auto& [type, kind] : kinds_)
    for (size_t i = 0; i < kind->ticking.size(); ++i) all.emplace_back(kind->order[i], kind.get(), i);
  std::sort(all.begin(), all.end());
  runs_.clear();
  for (const auto& [order, kind, i] : all) {
    if (!runs_.empty() && runs_.back().kind == kind && runs_.back().end == i)
      ++runs_.back().end;
    else
      runs_.push_back({kind, i, i + 1});
  }
}

}  // namespace engine
