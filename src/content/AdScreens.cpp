/*
 * Builds the ad and analytics objects that outlive scene loads, together with a banner strip, an
 * interstitial card and a rewarded card. The services are made first and shared by pointer: one
 * analytics object goes to the ad wrapper and to FirebaseManager, and one house-ad service goes to
 * the wrapper, the driver and the card view. The three display builders then create their parts
 * hidden and hand them to AdCardView. Its OnClose is where the presses on the close and skip
 * buttons end up.
 */
#include "content/AdScreens.h"

#include <cstring>

#include "content/GameContent.h"
#include "content/UiColors.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "services/ADSShowManager.h"
#include "services/AdsManager.h"
#include "services/ApplovinManager.h"
#include "services/FirebaseManager.h"
#include "services/GlobalEventManager.h"
#include "services/LocalAdsDriver.h"
#include "services/sdk/JsonLinesAnalytics.h"
#include "services/sdk/LocalAttribution.h"
#include "services/sdk/LocalRemoteConfig.h"
#include "services/sdk/LocalSocial.h"
#include "ui/AdCardView.h"
#include "ui/UiWidgets.h"

namespace snowbridge::content {

namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;

// Above every screen and the scene switcher's fade: an ad covers everything.
constexpr int kAdCanvasOrder = 200;
const Vec4 kBackdrop{0.05f, 0.09f, 0.22f, 1.f};
const Vec4 kGlow{0.3f, 0.55f, 1.f, 0.35f};
const Vec4 kStage{0.85f, 0.92f, 1.f, 1.f};
const Vec4 kBannerPaper{0.98f, 0.99f, 1.f, 0.94f};

// The key is used twice: to look up the English text the label starts with, and as the key handed
// to the label itself.
engine::Text& Line(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                   const char* key, float font, Vec4 color) {
    engine::Text& t = widgets::Label(parent, name, anchor, size, at, AdEnglish(key), font, key);
    t.color = color;
    return t;
}

// The full-screen backdrop, which also swallows presses meant for the game below.
engine::GameObject& Card(engine::GameObject& canvas, const char* name, float glowAt) {
    engine::GameObject& card = widgets::Panel(canvas, name);
    card.AddComponent<engine::Image>().color = kBackdrop;
    widgets::Picture(card, "Glow", {0.5f, glowAt}, {900.f, 900.f}, {0.f, 0.f}, "circle", kGlow);
    engine::GameObject& badge = widgets::Element(card, "Badge", {0.f, 1.f}, {120.f, 64.f}, {110.f, -90.f});
    auto& pill = badge.AddComponent<engine::Image>();
    pill.sprite = "pill";
    pill.color = kGoldText;
    // The badge takes no presses itself, so it does not get in the way of the backdrop, which
    // does.
    pill.raycastTarget = false;
    Line(badge, "Text", {0.5f, 0.5f}, {120.f, 64.f}, {0.f, 0.f}, "ads_badge", 40.f, kInk);
    // The card is hidden before the caller fills it, so whatever is added to it stays out of sight
    // until the card itself is switched on.
    card.SetActive(false);
    return card;
}

void BuildInterstitial(engine::GameObject& canvas, AdCardView& view) {
    engine::GameObject& card = Card(canvas, "InterstitialCard", 0.55f);
    widgets::Title(card, "Title", {0.5f, 0.84f}, {1000.f, 140.f}, {0.f, 0.f}, AdEnglish("ads_inter_title"),
                   84.f, "ads_inter_title");
    // A skin on a little stage: a disc to stand on, the coat, the face and the hat.
    widgets::Picture(card, "StageShadow", {0.5f, 0.43f}, {620.f, 150.f}, {0.f, -14.f}, "circle",
                     {0.f, 0.f, 0.f, 0.3f});
    widgets::Picture(card, "Stage", {0.5f, 0.43f}, {600.f, 140.f}, {0.f, 0.f}, "circle", kStage);
    // The figure's parts share one anchor and stack by their offsets: the body spans 30 to 410
    // above it, the head 385 to 615 and the hat 565 to 655. Each overlaps the part beneath, so a
    // change to one height means moving the parts above it.
    view.imgBody =
        widgets::Picture(card, "Body", {0.5f, 0.43f}, {300.f, 380.f}, {0.f, 220.f}, "rounded", kBlue);
    view.imgHead =
        widgets::Picture(card, "Head", {0.5f, 0.43f}, {230.f, 230.f}, {0.f, 500.f}, "circle", kSheet);
    view.imgHat = widgets::Picture(card, "Hat", {0.5f, 0.43f}, {250.f, 90.f}, {0.f, 610.f}, "pill", kOrange);
    // Starts blank because the card is built before a skin has been picked for it; the view keeps
    // the label to fill in.
    view.txtSkinName = widgets::Title(card, "SkinName", {0.5f, 0.33f}, {900.f, 110.f}, {0.f, 0.f}, "", 72.f);
    Line(card, "Invite", {0.5f, 0.27f}, {1000.f, 90.f}, {0.f, 0.f}, "ads_inter_line", 56.f, kSheet);
    engine::Button& close = widgets::Button(card, "BtnClose", {0.5f, 0.13f}, {520.f, 150.f}, {0.f, 0.f},
                                            AdEnglish("ads_close"), kGreen, "ads_close");
    // The listener holds a Ref instead of the view's address, so a press that comes after the view
    // is gone finds nullptr and does nothing.
    engine::Ref<AdCardView> self(view);
    close.onClick.AddListener([self] {
        if (AdCardView* v = self.get()) v->OnClose();
    });
    view.btnCloseInterstitial = close;
    view.interstitialCard = card;
}

// Builds the card in its counting state: the countdown panel and the skip button are on, the
// earned panel and the close button off. The view receives all four, so it can swap one pair for
// the other.
void BuildRewarded(engine::GameObject& canvas, AdCardView& view) {
    engine::GameObject& card = Card(canvas, "RewardedCard", 0.52f);
    widgets::Title(card, "Title", {0.5f, 0.84f}, {1000.f, 140.f}, {0.f, 0.f}, AdEnglish("ads_reward_title"),
                   80.f, "ads_reward_title");
    engine::Ref<AdCardView> self(view);
    // Close and skip share this handler and it passes no argument, so OnClose has to tell an early
    // skip from a finished ad by the view's own state.
    auto close = [self] {
        if (AdCardView* v = self.get()) v->OnClose();
    };

    engine::GameObject& countdown = widgets::Panel(card, "Countdown");
    Line(countdown, "Wait", {0.5f, 0.68f}, {900.f, 100.f}, {0.f, 0.f}, "ads_reward_wait", 64.f, kSheet);
    widgets::Picture(countdown, "Ring", {0.5f, 0.52f}, {440.f, 440.f}, {0.f, 0.f}, "ring", kGoldText);
    // The 5 is only the starting text; the view keeps the label so that it can be rewritten.
    view.txtCountdown =
        widgets::Title(countdown, "Seconds", {0.5f, 0.52f}, {400.f, 300.f}, {0.f, 0.f}, "5", 220.f);
    view.objCountdown = countdown;

    engine::GameObject& earned = widgets::Panel(card, "Earned");
    widgets::Picture(earned, "CoinRim", {0.5f, 0.55f}, {340.f, 340.f}, {0.f, 0.f}, "circle", kCoinRim);
    widgets::Picture(earned, "Coin", {0.5f, 0.55f}, {280.f, 280.f}, {0.f, 0.f}, "circle", kCoin);
    Line(earned, "Done", {0.5f, 0.4f}, {1000.f, 120.f}, {0.f, 0.f}, "ads_reward_done", 76.f, kGoldText);
    earned.SetActive(false);
    view.objRewardEarned = earned;

    engine::Button& btnClose = widgets::Button(card, "BtnClose", {0.5f, 0.13f}, {520.f, 150.f}, {0.f, 0.f},
                                               AdEnglish("ads_close"), kGreen, "ads_close");
    btnClose.onClick.AddListener(close);
    btnClose.gameObject().SetActive(false);
    view.btnCloseRewarded = btnClose;
    engine::Button& skip = widgets::Button(card, "BtnSkip", {1.f, 1.f}, {220.f, 96.f}, {-140.f, -90.f},
                                           AdEnglish("ads_skip"), kDim, "ads_skip");
    skip.onClick.AddListener(close);
    view.btnSkip = skip;
    view.rewardedCard = card;
}

void BuildBanner(engine::GameObject& canvas, AdCardView& view) {
    // The strip is 130 high and its centre lies 65 above the bottom anchor, so its lower edge
    // meets the bottom of the canvas. Changing the height means changing the offset to half of it.
    engine::GameObject& strip = widgets::Element(canvas, "Banner", {0.5f, 0.f}, {1080.f, 130.f}, {0.f, 65.f});
    // The house banner has nothing to open, so presses go through to the screen beneath it.
    auto& paper = strip.AddComponent<engine::Image>();
    paper.color = kBannerPaper;
    paper.raycastTarget = false;
    engine::GameObject& badge = widgets::Element(strip, "Badge", {0.f, 0.5f}, {100.f, 56.f}, {80.f, 0.f});
    auto& pill = badge.AddComponent<engine::Image>();
    pill.sprite = "pill";
    pill.color = kGoldText;
    pill.raycastTarget = false;
    Line(badge, "Text", {0.5f, 0.5f}, {100.f, 56.f}, {0.f, 0.f}, "ads_badge", 34.f, kInk);
    widgets::Picture(strip, "Snowball", {1.f, 0.5f}, {90.f, 90.f}, {-80.f, 0.f}, "circle", kBlue);
    Line(strip, "Text", {0.5f, 0.5f}, {800.f, 100.f}, {10.f, 0.f}, "ads_banner", 44.f, kInk);
    strip.SetActive(false);
    view.bannerStrip = strip;
}

}  // namespace

const char* AdEnglish(const char* key) {
    for (const AdText& t : kAdTexts)
        if (std::strcmp(t.key, key) == 0) return t.english;
    // An unknown key comes back as the caller's own pointer, so a missing text shows up as its
    // key, and the result lives only as long as that key does.
    return key;
}

void BuildAdsObjects(engine::Scene& scene, const GameContent& content) {
    // Content without service settings gets a default set, so the code below can use settings
    // without testing it.
    std::shared_ptr<ServiceSettings> settings =
        content.services ? content.services : std::make_shared<ServiceSettings>();

    std::shared_ptr<sdk::AnalyticsSdk> analytics;
    // Without a file name the events go to the recording service; with one they go to that file,
    // stamped with unscaled time.
    if (settings->analyticsFile.empty())
        analytics = std::make_shared<sdk::RecordingAnalytics>();
    else
        analytics = std::make_shared<sdk::JsonLinesAnalytics>(settings->analyticsFile, [] {
            // The clock is looked up at each call, not when the service is made, and the time is 0
            // while no engine is current.
            return engine::Engine::HasCurrent() ? engine::Engine::Current().clock().unscaledTime : 0.0;
        });
    auto remote = std::make_shared<sdk::LocalRemoteConfig>(settings->Served(), settings->deterministic);
    auto houseAds = std::make_shared<sdk::LocalAdService>(settings->houseAds);
    houseAds->attended = settings->attended;

    engine::GameObject& ads = scene.CreateGameObject("Ads");
    auto& wrapper = ads.AddComponent<ApplovinManager>();
    wrapper.mediation = houseAds;
    wrapper.analytics = analytics;
    wrapper.settings = settings;
    auto& facade = ads.AddComponent<AdsManager>();
    facade.social = std::make_shared<sdk::LocalSocial>();
    facade.attribution = std::make_shared<sdk::LocalAttribution>();
    facade.attributionHost = settings->account.attributionHost;
    ads.AddComponent<LocalAdsDriver>().service = houseAds;
    ads.AddComponent<ADSShowManager>().isDontDestroy = true;
    engine::DontDestroyOnLoad(ads);

    engine::GameObject& firebase = scene.CreateGameObject("Firebase");
    // FirebaseManager takes its services as arguments to AddComponent, unlike the ad components
    // above, whose fields are filled in after they are added.
    firebase.AddComponent<FirebaseManager>(analytics, remote);
    firebase.AddComponent<GlobalEventManager>();
    engine::DontDestroyOnLoad(firebase);

    engine::GameObject& canvas = widgets::Canvas(scene, "AdCanvas", kAdCanvasOrder, true);
    auto& view = canvas.AddComponent<AdCardView>();
    view.service = houseAds;
    for (const SkinLook& look : content.skinLooks)
        view.looks.push_back({look.name, look.body, look.accent, look.face});
    BuildBanner(canvas, view);
    BuildInterstitial(canvas, view);
    BuildRewarded(canvas, view);
    // Each of the three root objects is marked separately; one left out would go with its scene
    // while the others still pointed to it.
    engine::DontDestroyOnLoad(canvas);
}

}  // namespace snowbridge::content
