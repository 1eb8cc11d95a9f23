/*
 * Lays out the full-screen ad that is up, an interstitial or a video, and decides what a click on
 * it means. layOut reads the ad services afresh on each call and keeps only the video's start time
 * and placement between calls, from which it derives countdown, progress and skip control. The
 * layout it returns is what clickOn and pressOf judge, so drawing and input share one control
 * area.
 */
#include "presentation/full_screen_ad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"
#include "presentation/ui_layout.h"

namespace presentation {

namespace {

// Applies to videos without a reward; a rewarded one can be closed from the start.
constexpr float kSkipAfterSeconds = 5.0f;

UiText copy(const TextMetrics& metrics, const std::string& text, const UiRect& box, float size, glm::vec4 colour,
            TextAlign align = TextAlign::Center) {
  UiText t = layOutText(metrics, text, box, size, align);
  t.color = colour;
  return t;
}

// The control's touch area: its drawing grown to a finger's size, kept on the screen.
UiRect areaOf(const UiRect& control, float touch, float width, float height) {
  UiRect a = grownTo(control, touch);
  // Pushes the area back inside the window: one starting at x = -10 moves right by 10, one ending
  // 5 past the width moves left by 5. The size stays as it was.
  const glm::vec2 shift =
      glm::max(-a.min, glm::vec2(0.0f)) - glm::max(a.max - glm::vec2(width, height), glm::vec2(0.0f));
  return {a.min + shift, a.max + shift};
}

}  // namespace

std::optional<Overlays::FullScreen> FullScreenAds::layOut(engine::Engine& engine, const TextMetrics& metrics, int width,
                                                          int height, float touch) {
  const float w = float(width), h = float(height);
  const float scale = engine::referenceScale(width, height);
  const glm::vec4 white(1.0f);
  auto& video = engine.service<kit::VideoAds>();
  // Done before the interstitial's early return, so a video's end is noticed even while an
  // interstitial is drawn.
  if (!video.showingVideo()) videoUp_ = false;

  if (engine.service<kit::AdNetwork>().showingInterstitial()) {
    Overlays::FullScreen ad;
    ad.kind = Overlays::FullScreen::Kind::Interstitial;
    ad.card = {{w * 0.15f, h * 0.12f}, {w * 0.85f, h * 0.88f}};
    const UiRect& card = ad.card;
    ad.texts.push_back(copy(metrics, "Summit Gear",
                            {{card.min.x, card.center().y}, {card.max.x, card.max.y - 40 * scale}}, 110.0f * scale,
                            white));
    ad.texts.push_back(copy(metrics, "Boots, packs and jackets for every trail.\nThis is an ad.",
                            {{card.min.x, card.min.y + 60 * scale}, {card.max.x, card.center().y}}, 44.0f * scale,
                            glm::vec4(0.9f, 0.95f, 1, 1)));
    const float side = 90.0f * scale, margin = 16.0f * scale;
    // A square in the card's top right corner; y runs upwards here, so the top is max.y.
    ad.control = {{card.max.x - side - margin, card.max.y - side - margin}, {card.max.x - margin, card.max.y - margin}};
    ad.controlArea = areaOf(ad.control, touch, w, h);
    return ad;
  }

  if (!video.showingVideo()) return std::nullopt;
  const double now = engine.time().unscaledTime;
  // The clock restarts when a video comes up after none was showing, or when the placement
  // changes. The time counts from the first layout that sees the video, not from the service's own
  // start.
  if (!videoUp_ || videoPlacement_ != video.showingPlacement()) {
    videoStart_ = now;
    videoPlacement_ = video.showingPlacement();
  }
  videoUp_ = true;
  Overlays::FullScreen ad;
  ad.kind = Overlays::FullScreen::Kind::Video;
  ad.elapsed = static_cast<float>(now - videoStart_);
  ad.card = {{0.0f, 0.0f}, {w, h}};
  const float length = video.videoLength;
  // A length of 0 means the video has no end of its own, so there is no time left to count and the
  // texts below drop the seconds.
  const float left = length > 0 ? std::max(0.0f, length - ad.elapsed) : 0.0f;
  // Told by the showing itself: the pause and end videos use the rewarded placement but pay nothing.
  const bool rewarded = video.showingRewarded();
  ad.controlReady = rewarded || ad.elapsed >= kSkipAfterSeconds;
  ad.texts.push_back(copy(metrics, "Wild Waters Resort", {{0, h * 0.5f}, {w, h * 0.7f}}, 96.0f * scale, white));
  ad.texts.push_back(
      copy(metrics, "Video ad", {{0, h * 0.4f}, {w, h * 0.5f}}, 40.0f * scale, glm::vec4(1, 1, 1, 0.8f)));
  // Rounded up so that 0 appears only when the time is over: a 15 second video at 4.2 seconds has
  // 10.8 left and says "Ends in 11 s".
  std::string countdown =
      length > 0 ? std::string(rewarded ? "Reward in " : "Ends in ") + std::to_string(int(std::ceil(left))) + " s"
                 : std::string(rewarded ? "Watch to the end for the reward" : "Video");
  ad.texts.push_back(copy(metrics, countdown, {{30 * scale, h - 110 * scale}, {w * 0.5f, h - 30 * scale}},
                          40.0f * scale, white, TextAlign::Left));
  ad.control = {{w - 300 * scale, 40 * scale}, {w - 40 * scale, 130 * scale}};
  ad.controlArea = areaOf(ad.control, touch, w, h);
  // Rounded up likewise: at 4.2 seconds it reads "Skip in 1", and from 5 on the control is ready.
  const std::string skip = ad.controlReady
                               ? (rewarded ? "Close" : "Skip >")
                               : "Skip in " + std::to_string(int(std::ceil(kSkipAfterSeconds - ad.elapsed)));
  ad.texts.push_back(copy(metrics, skip, ad.control, 40.0f * scale, glm::vec4(1, 1, 1, ad.controlReady ? 1.0f : 0.6f)));
  // Capped because a layout may come after the length has passed; the length test also avoids
  // dividing by zero.
  ad.progress = length > 0 ? std::min(1.0f, ad.elapsed / length) : 0.0f;
  return ad;
}

OverlayClick clickOn(const Overlays::FullScreen& ad, glm::vec2 point) {
  // A click off the control, or on one that is not ready yet, has no effect on the ad but is still
  // reported as swallowed.
  if (!ad.controlReady || !ad.controlArea.contains(point)) return OverlayClick::Swallowed;
  return ad.kind == Overlays::FullScreen::Kind::Interstitial ? OverlayClick::CloseInterstitial
                                                             : OverlayClick::SkipVideo;
}

// Goes through clickOn at the control's centre, so a press without a pointer obeys the same
// waiting time as a click.
OverlayClick pressOf(const Overlays::FullScreen& ad) { return clickOn(ad, ad.controlArea.center()); }

}  // namespace presentation
