/*
 * Keeps one ad facade per engine and turns its show and remove operations into calls on two engine
 * services, the ad network and the video ads. Instance finds, adopts or creates the facade;
 * onCreate settles which of several stays, start hooks that one to the network's events and
 * onDestroy unhooks it. Banners are tracked by instance name, so a removal works only with the
 * name its show passed. The closing of an interstitial drives the flow on: it leaves the first
 * scene and requests the next ad.
 */
#include "ads/ads_manager.h"

#include "ads/ad_settings.h"

namespace wildpath {

namespace {

using kit::AdPosition;
using kit::AdSize;

// Sizes of the native banners. kLarge serves all the large ones except the top-centre banner,
// which takes kLargeWide.
constexpr AdSize kLarge{280, 250};
constexpr AdSize kLargeWide{360, 100};
constexpr AdSize kMedium{360, 132};
constexpr AdSize kSmall{280, 80};

// Scene objects are activated one after another, so while a scene goes live a facade further down
// may not be active yet: it counts if nothing above it is switched off.
bool activeOrAboutToBe(const engine::SceneObject& o) {
  // Starts at the object itself and climbs to the root, so one switched-off, destroyed or template
  // ancestor is enough to rule it out. An active object below an inactive parent gives false.
  for (const engine::SceneObject* p = &o; p; p = p->parent())
    if (!p->activeSelf() || p->isDestroyed() || p->isTemplate()) return false;
  return true;
}

}  // namespace

AdsManager::AdsManager()
    : nativeBannerIDLarge(adsettings::NativeLargeId),
      nativeBannerIDLarge2(adsettings::NativeLarge2Id),
      nativeBannerIDMedium(adsettings::NativeMediumId),
      nativeBannerIDSmall(adsettings::NativeSmallId) {}

// Empties the engine's slot when the facade in it is already marked destroyed, so callers find
// either null or one still in use. _instance returns a reference, so the assignment changes the
// stored pointer itself. The test reads through that pointer, so a facade must leave the slot
// before its memory is freed; onDestroy sees to that.
void AdsManager::forgetStaleInstance(engine::Engine& engine) {
  AdsManager*& instance = _instance(engine);
  if (instance && instance->destroyed_) instance = nullptr;
}

// Tries three sources in turn: the recorded facade, the first usable one in the loaded scenes,
// then a new one. A plain lookup can therefore create an object and start the ad services.
AdsManager* AdsManager::Instance(engine::Engine& engine) {
  forgetStaleInstance(engine);
  AdsManager*& instance = _instance(engine);
  if (instance) return instance;

  for (AdsManager* m : engine.findObjectsOfType<AdsManager>(true)) {
    // A facade on its way out, or one below a switched-off parent, must not be recorded, as it
    // could not serve the callers.
    if (m->destroyed_ || !activeOrAboutToBe(m->object())) continue;
    // This facade's onCreate may not have run yet. When it does, it finds itself in the slot and
    // changes nothing, which is why the object has to be marked to survive scene loads here.
    instance = m;
    engine.dontDestroyOnLoad(&m->object());
    return instance;
  }

  // No facade in the loaded scenes (a scene loaded on its own): make one that survives, and start
  // the ad services as the first scene would.
  engine.log().write("AdsManager: none in the loaded scenes, starting the ad services");
  engine::SceneObject* o = engine.createObject("AdsManager");
  engine.dontDestroyOnLoad(o);
  AdsManager* m = o->addComponent<AdsManager>();  // live and active: created at once, becomes the instance
  // The slot was empty, so onCreate has already put this facade in it, and the assignment leaves
  // it as it is.
  instance = m;
  // The network belongs to the engine, so an earlier facade may have initialised it; then its ids
  // stay and no interstitial is requested here.
  if (!engine.service<kit::AdNetwork>().initialized()) {
    m->InitAdNetwork(adsettings::BannerId, adsettings::InterstitialId);
    m->LoadInterstitial();
  }
  // Needs no check out here, because InitVideoAdd makes its own.
  m->InitVideoAdd(adsettings::VideoGameId);
  return instance;
}

// Has three outcomes: an empty slot takes this facade, a slot that Instance already filled with it
// is left alone, and a slot holding another facade costs this one its whole object.
void AdsManager::onCreate() {
  // Without this, a newcomer could give way to a facade that is itself being destroyed, and none
  // would be left.
  forgetStaleInstance(engine());
  AdsManager*& instance = _instance(engine());
  if (!instance) {
    instance = this;
    engine().dontDestroyOnLoad(&object());
  } else if (instance != this) {
    // A later scene's own facade: the first one stays, this one goes.
    engine().destroy(&object());
  }
}

void AdsManager::start() {
  // A newcomer waiting for its destruction must not take over the plugin's handlers.
  if (_instance(engine()) != this) return;
  kit::AdNetwork& n = network();
  // Each handler holds a bare this, not a weak reference as the video callback does, so onDestroy
  // has to take the handlers back by hand.
  n.setInterstitialHandler([this](const std::string& e, const std::string& m) { onInterstitialEvent(e, m); });
  n.setBannerHandler([this](const std::string& e, const std::string& m) { onBannerEvent(e, m); });
  n.setNativeBannerHandler([this](const std::string& e, const std::string& m) { onNativeBannerEvent(e, m); });
}

void AdsManager::onDestroy() {
  // A surplus facade stops here. Clearing the slot or the handlers would cut off the facade that
  // stays.
  if (_instance(engine()) != this) return;
  _instance(engine()) = nullptr;
  // The plugin outlives the facade; its handlers must not call into a freed one.
  if (started_) {
    // The handlers are set in start, so a facade destroyed before that has none to take back.
    kit::AdNetwork& n = network();
    n.setInterstitialHandler(nullptr);
    n.setBannerHandler(nullptr);
    n.setNativeBannerHandler(nullptr);
  }
}

// Both services are fetched from the engine on every use; they are shared by successive facades
// and none of them owns one.
kit::AdNetwork& AdsManager::network() { return engine().service<kit::AdNetwork>(); }
kit::VideoAds& AdsManager::videos() { return engine().service<kit::VideoAds>(); }

// ---- start-up ---------------------------------------------------------------------------------

void AdsManager::InitAdNetwork(const std::string& bannerId, const std::string& interstitialId) {
  // This call has no check of its own, unlike InitVideoAdd, so Instance asks initialized() before
  // coming here.
  network().initialize(bannerId, interstitialId);
  network().requestInterstitial();
}

void AdsManager::InitVideoAdd(const std::string& gameId) {
  // Once the service is initialised, a later call does nothing: its gameId is ignored and the
  // first one stays.
  if (!videos().isInitialized()) videos().initialize(gameId);
}

void AdsManager::LoadInterstitial() { network().requestInterstitial(); }

// ---- full-screen ads --------------------------------------------------------------------------

void AdsManager::ShowInterstitial() {
  // With no ad ready the call does nothing. It neither waits nor requests one; requests come from
  // InitAdNetwork, LoadInterstitial and the closing of an earlier ad.
  if (network().isInterstitialReady()) network().showInterstitial();
}

void AdsManager::ShowVideoAdd() {
  // Passes neither zoneId nor a callback, and shows nothing in the video's place when none is
  // ready.
  if (videos().isReady()) videos().show();
}

// Prefers the video and falls back to the interstitial, which has its own readiness check, so with
// neither ready the call ends without showing anything. The check asks about videos in general,
// not about zoneId.
void AdsManager::ShowVideoAddOrInterstitial() {
  if (videos().isReady()) {
    kit::ShowOptions options;
    // The service may answer after this facade is gone (a test's engine, a torn-down run).
    options.resultCallback = [self = engine::WeakRef<AdsManager>(this)](kit::ShowResult r) {
      // The weak reference gives null once the facade is gone, and the result is then dropped.
      if (AdsManager* m = self.get()) m->HandleShowResult(r);
    };
    videos().show(zoneId, std::move(options));
  } else {
    ShowInterstitial();
  }
}

// Pauses and mission ends pay nothing for a watched video.
void AdsManager::HandleShowResult(kit::ShowResult) {}

// ---- plugin events ----------------------------------------------------------------------------

void AdsManager::onInterstitialEvent(const std::string& eventName, const std::string&) {
  // Events other than the closing change nothing here.
  if (eventName != kit::AdNetwork::kAdClosed) return;
  // Closing the ad ends the first scene: at build index 0 it loads index 1, while at index 3, say,
  // the player stays in the scene.
  if (engine().activeSceneIndex() == 0) engine().loadScene(1);
  // Runs after every close, whichever scene is active, so that a later ShowInterstitial can find
  // an ad ready.
  LoadInterstitial();
}

// start registers this handler, so banner events do arrive, and they end here.
void AdsManager::onBannerEvent(const std::string&, const std::string&) {}

void AdsManager::onNativeBannerEvent(const std::string& eventName, const std::string& msg) {
  engine().log().write("NativeBanner event: " + eventName + " message: " + msg);
}

void AdsManager::onRewardedVideoEvent(const std::string&, const std::string&) {}

// ---- standard banners -------------------------------------------------------------------------

void AdsManager::ShowBannerAtBottom() {
  // The four standard shows share the name defaultBanner, so HideBanner can remove the banner
  // without knowing its size or place.
  network().showBanner(AdSize::Banner(), AdPosition::BottomCenter, 0, "defaultBanner");
}
void AdsManager::ShowBannerAtTop() {
  network().showBanner(AdSize::Banner(), AdPosition::TopCenter, 0, "defaultBanner");
}
void AdsManager::ShowSmartBannerAtBottom() {
  network().showBanner(AdSize::SmartBanner(), AdPosition::BottomCenter, 0, "defaultBanner");
}
void AdsManager::ShowSmartBannerAtTop() {
  network().showBanner(AdSize::SmartBanner(), AdPosition::TopCenter, 0, "defaultBanner");
}
void AdsManager::HideBanner() { network().removeBanner("defaultBanner"); }

// ---- native banners ---------------------------------------------------------------------------

void AdsManager::showNative(AdSize size, AdPosition position, const std::string& unitId, const std::string& instance) {
  // The common path of the native shows. unitId picks the ad unit, while instance is the name that
  // a removal has to repeat exactly.
  network().showNativeBanner(size, position, 0, unitId, instance);
}

void AdsManager::nativeadd() {
  // ShowNativeAdatTopcenterLarge uses this same instance name, so nativeadddestroy serves both the
  // bottom and the top banner.
  showNative(kLarge, AdPosition::BottomCenter, nativeBannerIDLarge, "defaultNativeBanner");
}
void AdsManager::ShowNativeAdatTopcenterLarge() {
  showNative(kLargeWide, AdPosition::TopCenter, nativeBannerIDLarge, "defaultNativeBanner");
}
void AdsManager::ShownativeaddLargeTopLeft() {
  // The only show that uses nativeBannerIDLarge2; the other large ones share nativeBannerIDLarge.
  showNative(kLarge, AdPosition::TopLeft, nativeBannerIDLarge2, "nativelargetopleft");
}
void AdsManager::ShownativeaddLargeTopRight() {
  showNative(kLarge, AdPosition::TopRight, nativeBannerIDLarge, "nativelargetopright");
}
void AdsManager::ShownativeaddLargeBottomLeft() {
  showNative(kLarge, AdPosition::BottomLeft, nativeBannerIDLarge, "nativelargebottomleft");
}
void AdsManager::ShownativeaddLargeBottomRight() {
  showNative(kLarge, AdPosition::BottomRight, nativeBannerIDLarge, "nativelargebottomright");
}
void AdsManager::ShownativeaddLargeMiddleLeft() {
  showNative(kLarge, AdPosition::MiddleLeft, nativeBannerIDLarge, "nativelargemiddleleft");
}
void AdsManager::ShownativeaddLargeMiddleRight() {
  showNative(kLarge, AdPosition::MiddleRight, nativeBannerIDLarge, "nativelargemiddleright");
}
void AdsManager::ShownativeaddmediumBottomLeft() {
  showNative(kMedium, AdPosition::BottomLeft, nativeBannerIDMedium, "nativemedium");
}
void AdsManager::ShownativeaddsmallTopLeft() {
  showNative(kSmall, AdPosition::TopLeft, nativeBannerIDSmall, "nativesmalltopleft");
}
void AdsManager::ShownativeaddsmallTopCentre() {
  showNative(kSmall, AdPosition::TopCenter, nativeBannerIDSmall, "nativesmalltopcentre");
}
void AdsManager::ShownativeaddsmallTopRight() {
  showNative(kSmall, AdPosition::TopRight, nativeBannerIDSmall, "nativesmalltopright");
}
void AdsManager::ShownativeaddsmallBottomLeft() {
  // The name is a key, spelling included: change it here and DestroyNativeSmallBottomLeft must
  // change with it.
  showNative(kSmall, AdPosition::BottomLeft, nativeBannerIDSmall, "nativesmallbuttomleft");
}
void AdsManager::ShownativeaddsmallBottomCentre() {
  // Two removals rely on this name, DestroyNativeSmallBottomCentre and NativeaSmallcenterdestroy.
  showNative(kSmall, AdPosition::BottomCenter, nativeBannerIDSmall, "nativesmallbuttomcentre");
}
void AdsManager::ShownativeaddsmallBottomRight() {
  // Spelt with "bottom", unlike the two shows above, and DestroyNativeSmallBottomRight matches it
  // as it stands.
  showNative(kSmall, AdPosition::BottomRight, nativeBannerIDSmall, "nativesmallbottomright");
}

// ---- native banner removals -------------------------------------------------------------------

void AdsManager::DestroyNativeLargeTopLeft() { network().removeNativeBanner("nativelargetopleft"); }
void AdsManager::DestroyNativeLargeTopRight() { network().removeNativeBanner("nativelargetopright"); }
void AdsManager::DestroyNativeLargeBottomLeft() { network().removeNativeBanner("nativelargebottomleft"); }
void AdsManager::DestroyNativeLargeBottomRight() { network().removeNativeBanner("nativelargebottomright"); }
void AdsManager::Nativeamediumdestroy() { network().removeNativeBanner("nativemedium"); }
void AdsManager::DestroyNativeSmallTopLeft() { network().removeNativeBanner("nativesmalltopleft"); }
void AdsManager::DestroyNativeSmallTopCentre() { network().removeNativeBanner("nativesmalltopcentre"); }
void AdsManager::DestroyNativeSmallTopRight() { network().removeNativeBanner("nativesmalltopright"); }
void AdsManager::DestroyNativeSmallBottomRight() { network().removeNativeBanner("nativesmallbottomright"); }

// The next four have always named instances that no show uses ("bottom" against the shows'
// "buttom", and two names nothing shows). A control bound to one of them means the banner its name
// describes, so each removes that banner as well as the instance it has always named.
void AdsManager::DestroyNativeSmallBottomLeft() {
  network().removeNativeBanner("nativesmallbottomleft");
  network().removeNativeBanner("nativesmallbuttomleft");
}
void AdsManager::DestroyNativeSmallBottomCentre() {
  network().removeNativeBanner("nativesmallbottomcentre");
  network().removeNativeBanner("nativesmallbuttomcentre");
}
void AdsManager::NativeaSmallcenterdestroy() {
  network().removeNativeBanner("nativesmallbuttom");
  network().removeNativeBanner("nativesmallbuttomcentre");
}
void AdsManager::nativeadddestroy() {
  network().removeNativeBanner("nativebanner1");
  network().removeNativeBanner("defaultNativeBanner");
}

// ---- registry ---------------------------------------------------------------------------------

void AdsManager::describe(engine::ClassBuilder<AdsManager>& c) {
  // The slot is reached through a function of the engine, so this registers the accessor and not a
  // plain variable.
  c.staticField("_instance", &AdsManager::_instance, "the engine's single facade");
  c.field("zoneId", &AdsManager::zoneId, "video placement shown at pauses and mission ends");
  c.field("nativeBannerIDLarge", &AdsManager::nativeBannerIDLarge, "ad unit of the large native banners");
  c.field("nativeBannerIDLarge2", &AdsManager::nativeBannerIDLarge2, "ad unit of the large top-left native banner");
  c.field("nativeBannerIDMedium", &AdsManager::nativeBannerIDMedium, "ad unit of the medium native banner");
  c.field("nativeBannerIDSmall", &AdsManager::nativeBannerIDSmall, "ad unit of the small native banners");

  // The strings are the names by which operations are found, so renaming a method in C++ must
  // leave its string alone, or the controls bound to it lose their target.
  c.op("InitAdNetwork", &AdsManager::InitAdNetwork, "initialise the plugin with banner and interstitial units");
  c.op("InitVideoAdd", &AdsManager::InitVideoAdd, "initialise the video-ad service unless it already is");
  c.op("LoadInterstitial", &AdsManager::LoadInterstitial, "request an interstitial");
  c.op("ShowInterstitial", &AdsManager::ShowInterstitial, "show the interstitial if one is ready");
  c.op("ShowVideoAdd", &AdsManager::ShowVideoAdd, "show the default video placement if ready");
  c.op("ShowVideoAddOrInterstitial", &AdsManager::ShowVideoAddOrInterstitial,
       "show the zoneId video if a video is ready, else the interstitial");
  c.op("HandleShowResult", &AdsManager::HandleShowResult, "result of the zoneId video (ignored)");
  // As operations, the event handlers can also be run by name, without the plugin raising the
  // event.
  c.op("onInterstitialEvent", &AdsManager::onInterstitialEvent, "plugin interstitial event: ad closed hands over");
  c.op("onBannerEvent", &AdsManager::onBannerEvent, "plugin banner event (ignored)");
  c.op("onNativeBannerEvent", &AdsManager::onNativeBannerEvent, "plugin native-banner event (logged)");
  c.op("onRewardedVideoEvent", &AdsManager::onRewardedVideoEvent, "rewarded video event (ignored, never registered)");

  c.op("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom, "standard banner, bottom centre");
  c.op("ShowBannerAtTop", &AdsManager::ShowBannerAtTop, "standard banner, top centre");
  c.op("ShowSmartBannerAtBottom", &AdsManager::ShowSmartBannerAtBottom, "smart banner, bottom centre");
  c.op("ShowSmartBannerAtTop", &AdsManager::ShowSmartBannerAtTop, "smart banner, top centre");
  c.op("HideBanner", &AdsManager::HideBanner, "remove the standard banner");

  // The sizes in these texts are copied by hand from the constants at the top; a change to kSmall,
  // say, has to be repeated in the six small entries.
  c.op("nativeadd", &AdsManager::nativeadd, "native 280x250, bottom centre");
  c.op("ShowNativeAdatTopcenterLarge", &AdsManager::ShowNativeAdatTopcenterLarge, "native 360x100, top centre");
  c.op("ShownativeaddLargeTopLeft", &AdsManager::ShownativeaddLargeTopLeft, "native 280x250, top left");
  c.op("ShownativeaddLargeTopRight", &AdsManager::ShownativeaddLargeTopRight, "native 280x250, top right");
  c.op("ShownativeaddLargeBottomLeft", &AdsManager::ShownativeaddLargeBottomLeft, "native 280x250, bottom left");
  c.op("ShownativeaddLargeBottomRight", &AdsManager::ShownativeaddLargeBottomRight, "native 280x250, bottom right");
  c.op("ShownativeaddLargeMiddleLeft", &AdsManager::ShownativeaddLargeMiddleLeft, "native 280x250, middle left");
  c.op("ShownativeaddLargeMiddleRight", &AdsManager::ShownativeaddLargeMiddleRight, "native 280x250, middle right");
  c.op("ShownativeaddmediumBottomLeft", &AdsManager::ShownativeaddmediumBottomLeft, "native 360x132, bottom left");
  c.op("ShownativeaddsmallTopLeft", &AdsManager::ShownativeaddsmallTopLeft, "native 280x80, top left");
  c.op("ShownativeaddsmallTopCentre", &AdsManager::ShownativeaddsmallTopCentre, "native 280x80, top centre");
  c.op("ShownativeaddsmallTopRight", &AdsManager::ShownativeaddsmallTopRight, "native 280x80, top right");
  c.op("ShownativeaddsmallBottomLeft", &AdsManager::ShownativeaddsmallBottomLeft, "native 280x80, bottom left");
  c.op("ShownativeaddsmallBottomCentre", &AdsManager::ShownativeaddsmallBottomCentre, "native 280x80, bottom centre");
  c.op("ShownativeaddsmallBottomRight", &AdsManager::ShownativeaddsmallBottomRight, "native 280x80, bottom right");

  // Where a removal passes a single name, its text gives that exact name.
  c.op("DestroyNativeLargeTopLeft", &AdsManager::DestroyNativeLargeTopLeft, "remove nativelargetopleft");
  c.op("DestroyNativeLargeTopRight", &AdsManager::DestroyNativeLargeTopRight, "remove nativelargetopright");
  c.op("DestroyNativeLargeBottomLeft", &AdsManager::DestroyNativeLargeBottomLeft, "remove nativelargebottomleft");
  c.op("DestroyNativeLargeBottomRight", &AdsManager::DestroyNativeLargeBottomRight, "remove nativelargebottomright");
  c.op("Nativeamediumdestroy", &AdsManager::Nativeamediumdestroy, "remove nativemedium");
  c.op("DestroyNativeSmallTopLeft", &AdsManager::DestroyNativeSmallTopLeft, "remove nativesmalltopleft");
  c.op("DestroyNativeSmallTopCentre", &AdsManager::DestroyNativeSmallTopCentre, "remove nativesmalltopcentre");
  c.op("DestroyNativeSmallTopRight", &AdsManager::DestroyNativeSmallTopRight, "remove nativesmalltopright");
  c.op("DestroyNativeSmallBottomLeft", &AdsManager::DestroyNativeSmallBottomLeft,
       "remove the small bottom-left native");
  c.op("DestroyNativeSmallBottomCentre", &AdsManager::DestroyNativeSmallBottomCentre,
       "remove the small bottom-centre native");
  c.op("DestroyNativeSmallBottomRight", &AdsManager::DestroyNativeSmallBottomRight, "remove nativesmallbottomright");
  c.op("NativeaSmallcenterdestroy", &AdsManager::NativeaSmallcenterdestroy, "remove the small bottom-centre native");
  c.op("nativeadddestroy", &AdsManager::nativeadddestroy, "remove the defaultNativeBanner native");
}

}  // namespace wildpath
