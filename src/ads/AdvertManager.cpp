/*
 * Keeps one ad manager per world and sends ad moments through ordered chains of ad networks. Awake
 * registers the instance and sets the networks up, which creates the banners hidden and starts
 * loading the interstitials. The moment operations then call small helpers that report whether a
 * network had something ready, and in a chain a false answer moves on to the next one.
 */
#include "ads/AdvertManager.hpp"

#include "ads/AdsUnits.hpp"
#include "ads/PlacementInterstitial.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/ads/AdNetworks.hpp"

// The world's slot holds a handle that is resolved anew on each call; the cast relies on Awake
// storing an AdvertManager handle there.
AdvertManager* AdvertManager::Instance(ft::World& world) {
  return static_cast<AdvertManager*>(world.ResolveComponent(world.SingleInstance<AdvertManager>()));
}

// The manager registered first wins: a later one destroys its own object and leaves the slot as it
// is.
void AdvertManager::Awake() {
  AdvertManager* registered = Instance(GetWorld());
  if (!registered)
    GetWorld().SingleInstance<AdvertManager>() = GetHandle();
  else if (registered != this)
    GetEngine().Destroy(gameObject());
  // A newcomer still initialises on its own object before its removal at the end of the frame.
  GetEngine().DontDestroyOnLoad(gameObject());
  AdsInitialization();
}

void AdvertManager::AdsInitialization() {
  ft::ads::AdNetworks& networks = ft::ads::Networks(GetEngine());
  networks.Videos().Initialize(AdsUnits::VIDEO_ADS_ID);
  // The banner network gets its app id before the three requests below create their ads through
  // it.
  networks.Banners().Initialize(AdsUnits::BANNER_APP_ID);
  RequestBanner();
  RequestInterstitial();
  RequestSuccessBanner();
  networks.CachedInterstitials().CacheInterstitial(ft::ads::kDefaultLocation);
  Placement().LoadInterstitial();
}

void AdvertManager::RequestBanner() {
  bannerView = ft::ads::Networks(GetEngine())
                   .Banners()
                   .CreateBanner(AdsUnits::BANNER_UNIT_ID, ft::ads::AdSize::FullWidthBanner,
                                 ft::ads::AdPosition::Top);
  bannerView->LoadAd(ft::ads::AdRequest{});
  // Loading starts now, but the banner stays out of sight until a holder of the public bannerView
  // shows it.
  bannerView->Hide();
}

void AdvertManager::RequestSuccessBanner() {
  SuccessBannerView =
      ft::ads::Networks(GetEngine())
          .Banners()
          .CreateBanner(AdsUnits::SUCCESS_BANNER_UNIT_ID, ft::ads::AdSize::MediumRectangle,
                        ft::ads::AdPosition::BottomLeft);
  SuccessBannerView->LoadAd(ft::ads::AdRequest{});
  SuccessBannerView->Hide();
}

void AdvertManager::RequestInterstitial() {
  // The old ad is released before its replacement is created; the pointer is null on the first
  // request.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd =
      ft::ads::Networks(GetEngine()).Banners().CreateInterstitial(AdsUnits::INTERSITIAL_UNIT_ID);
  interstitialAd->OnAdOpened(
      *this, [this](ft::ads::InterstitialAd& sender, const ft::ads::AdEventArgs& args) {
        HandleOnAdOpened(sender, args);
      });
  interstitialAd->LoadAd(ft::ads::AdRequest{});
}

void AdvertManager::HandleOnAdOpened(ft::ads::InterstitialAd&, const ft::ads::AdEventArgs&) {
  ft::Log("HandleAdOpened event received");
  // The next ad is requested as soon as this one opens, which gives it time to load before another
  // ad moment.
  RequestInterstitial();
}

bool AdvertManager::ShowBannerInterstitial() {
  // An ad that is still loading counts as unavailable, so the caller can fall through to another
  // network.
  if (!interstitialAd || !interstitialAd->IsLoaded()) return false;
  interstitialAd->Show();
  return true;
}

bool AdvertManager::ShowVideo() {
  ft::ads::VideoNetwork& video = ft::ads::Networks(GetEngine()).Videos();
  if (!video.IsReady()) return false;
  video.Show();
  return true;
}

// Gives no answer about success, so it can only stand last in a chain.
void AdvertManager::ShowCached(const char* location) {
  ft::ads::Networks(GetEngine()).CachedInterstitials().ShowInterstitial(location);
}

// The result is dereferenced unchecked: the manager's object must carry a PlacementInterstitial by
// the time Awake runs.
PlacementInterstitial& AdvertManager::Placement() const {
  return *Get<PlacementInterstitial>();
}

void AdvertManager::MenuStart() {
  ShowBannerInterstitial();
}

void AdvertManager::MenuExit() {
  if (!ShowVideo()) ShowCached(ft::ads::kDefaultLocation);
}

void AdvertManager::Home() {
  Placement().ShowInterstitial();
}

void AdvertManager::Restart() {
  ShowBannerInterstitial();
}

void AdvertManager::StartInstuctions() {
  Placement().ShowInterstitial();
}

void AdvertManager::StartInstuctions1() {
  if (!ShowBannerInterstitial()) ShowCached(ft::ads::kHomeScreenLocation);
}

// Takes the same chain as Combo4 after its log line.
void AdvertManager::Combo1() {
  ft::Log("add1");
  Combo4();
}

void AdvertManager::Combo2() {
  // The && stops at the first network that accepts: with a video ready, neither interstitial is
  // tried, so one call asks for a single ad.
  if (!ShowVideo() && !ShowBannerInterstitial()) Placement().ShowInterstitial2();
}

void AdvertManager::Combo3() {
  if (!ShowBannerInterstitial()) Placement().ShowInterstitial2();
}

// Tries the same three networks as Combo2, with the first two swapped.
void AdvertManager::Combo4() {
  if (!ShowBannerInterstitial() && !ShowVideo()) Placement().ShowInterstitial2();
}

void AdvertManager::Combo5() {
  if (!ShowVideo()) Placement().ShowInterstitial2();
}

void AdvertManager::RateUs() {
  GetEngine().Services().OpenURL("market://details?id=" + AdsUnits::GAME_BUNDLE_ID);
}

// Each string is the name an operation is bound under, separate from the C++ method name, so
// renaming one does not rename the other.
void AdvertManager::Bind(ft::Binder<AdvertManager>& b) {
  b.Operation("AdsInitialization", &AdvertManager::AdsInitialization)
      .Operation("RequestBanner", &AdvertManager::RequestBanner)
      .Operation("RequestSuccessBanner", &AdvertManager::RequestSuccessBanner)
      .Operation("RequestInterstitial", &AdvertManager::RequestInterstitial)
      .Operation("MenuStart", &AdvertManager::MenuStart)
      .Operation("MenuExit", &AdvertManager::MenuExit)
      .Operation("Home", &AdvertManager::Home)
      .Operation("Restart", &AdvertManager::Restart)
      .Operation("StartInstuctions", &AdvertManager::StartInstuctions)
      .Operation("StartInstuctions1", &AdvertManager::StartInstuctions1)
      .Operation("Combo1", &AdvertManager::Combo1)
      .Operation("Combo2", &AdvertManager::Combo2)
      .Operation("Combo3", &AdvertManager::Combo3)
      .Operation("Combo4", &AdvertManager::Combo4)
      .Operation("Combo5", &AdvertManager::Combo5)
      .Operation("RateUs", &AdvertManager::RateUs);
}
FT_REGISTER_COMPONENT(AdvertManager);
