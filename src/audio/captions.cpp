/*
 * Turns the names of clips that have just started into one line of text and fades it out. Each
 * update takes the engine's list of heard clips, joins their captions and restarts the age, from
 * which show gets the strength.
 */
#include "audio/captions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "state/settings.h"

namespace wildpath {

namespace {
// "roar_bear" says "[A bear roars]": the clip's kind and the species after it.
constexpr std::pair<std::string_view, std::string_view> kCalls[] = {
    {"roar_", "roars"}, {"howl_", "howls"}, {"call_", "calls"}, {"attack_", "attacks"}, {"death_", "falls"}};
constexpr std::pair<std::string_view, std::string_view> kSounds[] = {
    {"shot", "[Rifle shot]"}, {"impact", "[Hit]"}, {"engine_idle", "[Pickup engine]"}};
}  // namespace

std::string captionFor(std::string_view clip) {
  for (auto [name, caption] : kSounds)
    if (clip == name) return std::string(caption);
  for (auto [prefix, verb] : kCalls) {
    // A bare "roar_" gets no caption, so species has a first letter to test below: "call_elk"
    // becomes "[An elk calls]".
    if (clip.size() <= prefix.size() || clip.substr(0, prefix.size()) != prefix) continue;
    const std::string species(clip.substr(prefix.size()));
    const bool vowel = std::string_view("aeiou").find(species.front()) != std::string_view::npos;
    return std::string(vowel ? "[An " : "[A ") + species + " " + std::string(verb) + "]";
  }
  return "";
}

void Captions::describe(engine::ClassBuilder<Captions>& c) {
  c.field("backdrop", &Captions::backdrop, "the caption's backdrop");
  c.field("text", &Captions::text, "the caption's line");
  c.field("holdSeconds", &Captions::holdSeconds, "seconds a caption shows at full strength");
  c.field("fadeSeconds", &Captions::fadeSeconds, "seconds it takes to fade out");
}

void Captions::start() {
  // Saved first, because show overwrites the backdrop's alpha.
  if (backdrop) backdropAlpha_ = backdrop->alpha;
  show(0.0f);
}

void Captions::update() {
  engine::Engine& e = engine();
  // Taken even with captions off, so old sounds do not appear when they are switched on.
  const std::vector<std::string> heard = e.takeHeard();
  if (!settings::read(e.prefs(), e.log(), settings::Captions)) {
    age_ = 1e9f;
    show(0.0f);
    return;
  }
  std::string line;
  for (const std::string& clip : heard) {
    const std::string caption = captionFor(clip);
    // Two shots in one frame give one "[Rifle shot]".
    if (caption.empty() || line.find(caption) != std::string::npos) continue;
    line += (line.empty() ? "" : "  ") + caption;
  }
  if (!line.empty() && text) {
    text->text = line;
    age_ = 0.0f;
  } else {
    // The pause freezes the game's clock, not the caption's.
    age_ += e.time().unscaledDeltaTime;
  }
  // With 2 seconds of hold and 1 of fade, an age of 2.5 gives 0.5. The floor on fadeSeconds avoids
  // a division by zero.
  show(std::clamp(1.0f - (age_ - holdSeconds) / std::max(fadeSeconds, 1e-3f), 0.0f, 1.0f));
}

void Captions::show(float strength) {
  if (text) text->alpha = strength;
  if (backdrop) {
    backdrop->alpha = backdropAlpha_ * strength;
    backdrop->object().setActive(strength > 0.0f);
  }
}

}  // namespace wildpath
