// The ad services' driver commands: the offline network's fill, what is on screen, the player's
// close, the end of a video, and the calls that reached the plugin and the service.
#include <string>
#include <vector>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "platform/kit/ad_network.h"
#include "platform/kit/video_ads.h"

namespace wildpath {

namespace {

// addAdsDriverCommands registers this text, and ads returns it for an empty line or an unknown
// first word. fill repeats its own part of the syntax in two literals, so a change there has to be
// made in all three.
constexpr const char* kUsage =
    "ads fill interstitial|video on|off | ads showing | ads close | ads finish | ads skip | ads calls";

std::string bannerJson(const kit::AdOverlay& o) {
  return "{\"instance\":" + jsonString(o.instance) + ",\"native\":" + (o.native ? "true" : "false") +
         ",\"width\":" + std::to_string(o.size.width) + ",\"height\":" + std::to_string(o.size.height) +
         ",\"position\":" + jsonString(kit::adPositionName(o.position)) + ",\"marginY\":" + std::to_string(o.marginY) +
         ",\"unit\":" + jsonString(o.unitId) + "}";
}

// {"fullScreen": null | {"kind":"interstitial"} | {"kind":"video","placement":...}, "banners":[...]}
std::string showingJson(engine::Engine& e) {
  auto& net = e.service<kit::AdNetwork>();
  auto& video = e.service<kit::VideoAds>();
  std::string full = "null";
  // The interstitial is tested first, as ads close does, so if both kinds were up only the
  // interstitial would be reported.
  if (net.showingInterstitial())
    full = "{\"kind\":\"interstitial\"}";
  else if (video.showingVideo())
    full = "{\"kind\":\"video\",\"placement\":" + jsonString(video.showingPlacement()) + "}";
  std::string banners;
  // The comma goes in front of each banner but the first, so no overlays gives an empty array.
  for (const kit::AdOverlay& o : net.overlays()) banners += (banners.empty() ? "" : ",") + bannerJson(o);
  return "{\"fullScreen\":" + full + ",\"banners\":[" + banners + "]}";
}

DriverReply fill(Driver& d, const std::vector<std::string_view>& words) {
  // The count is tested first because the later tests read words[1] and words[2]. A bad switch
  // word or network name fails before either fill flag is touched.
  if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
    return DriverReply::failure("usage: ads fill interstitial|video on|off");
  const bool on = words[2] == "on";
  if (words[1] == "interstitial")
    d.engine().service<kit::AdNetwork>().fill = on;
  else if (words[1] == "video")
    d.engine().service<kit::VideoAds>().fill = on;
  else
    return DriverReply::failure("usage: ads fill interstitial|video on|off");
  return DriverReply::success();
}

DriverReply ads(Driver& d, std::string_view args) {
  std::vector<std::string_view> words = splitWords(args);
  if (words.empty()) return DriverReply::failure(std::string("usage: ") + kUsage);
  engine::Engine& e = d.engine();
  auto& net = e.service<kit::AdNetwork>();
  auto& video = e.service<kit::VideoAds>();
  const std::string_view what = words[0];
  // Has to come before the one-word check below, because fill is the only subcommand that takes
  // arguments.
  if (what == "fill") return fill(d, words);
  // Runs before the name is known to be valid: "ads foo bar" is told that foo takes no argument,
  // while "ads foo" gets the usage text.
  if (words.size() != 1) return DriverReply::failure("ads " + std::string(what) + " takes no argument");
  if (what == "showing") return DriverReply::success(showingJson(e));
  if (what == "close") {
    // Only an interstitial can be closed this way. A video gets its own message naming the
    // commands that end it, since it must end as either finished or skipped.
    if (net.showingInterstitial()) {
      net.close();
      return DriverReply::success();
    }
    if (video.showingVideo()) return DriverReply::failure("a video is showing: ads finish or ads skip ends it");
    return DriverReply::failure("no full-screen ad is showing");
  }
  if (what == "finish" || what == "skip") {
    // Both endings need a video on screen, so one check ahead of the split covers finish and skip.
    if (!video.showingVideo()) return DriverReply::failure("no video is showing");
    if (what == "finish")
      video.finish();
    else
      video.skip();
    return DriverReply::success();
  }
  if (what == "calls") {
    std::string out;
    // Each call becomes one JSON string, in the order the list gives them; no calls answers [].
    for (const std::string& c : kit::takeAdCalls(e)) out += (out.empty() ? "" : ",") + jsonString(c);
    return DriverReply::success("[" + out + "]");
  }
  return DriverReply::failure(std::string("usage: ") + kUsage);
}

}  // namespace

void addAdsDriverCommands(Driver& driver) { driver.addCommand("ads", ads, kUsage); }

}  // namespace wildpath
