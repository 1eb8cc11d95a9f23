/*
 * Checks the caption lookup against a table of clip names: fixed names, names joined from a sound
 * and an animal, and names that must give no caption.
 */
#include "audio/captions.h"

#include <gtest/gtest.h>

namespace wildpath {
namespace {

TEST(Captions, TheGamesSoundsHaveCaptionsAndTheRestNone) {
  struct Case {
    const char* clip;
    const char* caption;
  };
  // The last two rows are near misses: "call_" names no animal, and "shots" shows that starting
  // with "shot" is not enough.
  for (const Case& c : {Case{"shot", "[Rifle shot]"},
                        {"impact", "[Hit]"},
                        {"engine_idle", "[Pickup engine]"},
                        {"howl_wolf", "[A wolf howls]"},
                        {"roar_bear", "[A bear roars]"},
                        {"call_eagle", "[An eagle calls]"},
                        {"attack_lion", "[A lion attacks]"},
                        {"death_stag", "[A stag falls]"},
                        {"click", ""},
                        {"menu_music", ""},
                        {"wind", ""},
                        {"ambience_snow", ""},
                        {"call_", ""},
                        {"shots", ""}})
    EXPECT_EQ(captionFor(c.clip), c.caption) << c.clip;
}

}  // namespace
}  // namespace wildpath
