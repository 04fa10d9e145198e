/*
 * Builds the shop, the skin offer with its still picture, and the settings screen on a canvas that
 * already exists. BuildShopScreens is the entry point: it registers the drawn pictures if they can
 * be seen, builds the showcase stage, then the panels, and hands them to the CanvasManager. Each
 * panel is assembled the same way, with a press-catching backdrop, a controlling component, and
 * widgets stored in that component's fields, and is switched off once it is wired. The shop and
 * the offer share a layout in which the sheet covers the lower part of the screen and the stage
 * shows above it, both measured from kShowcaseBand.
 */
#include "content/ShopScreens.h"

#include <string>
#include <vector>

#include "content/Icons.h"
#include "content/Portraits.h"
#include "content/Skins.h"
#include "content/UiColors.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "ui/CanvasManager.h"
#include "ui/ItemShop.h"
#include "ui/LandingFx.h"
#include "ui/LanguageChoice.h"
#include "ui/OfferAfterImage.h"
#include "ui/PanelSetting.h"
#include "ui/PanelShop.h"
#include "ui/Panel_UnlockSkin.h"
#include "ui/SettingSwitch.h"
#include "ui/UiWidgets.h"

namespace snowbridge::content {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui_colors;

// The two looks of a shop slot's frame. Each slot gets a copy of both and starts with the normal
// one.
const UiSprite kFrameNormal{"rounded", {0.8f, 0.86f, 0.95f, 1.f}};
const UiSprite kFrameChosen{"rounded", {1.f, 0.74f, 0.15f, 1.f}};

// The portrait of a skin, by its name.
std::string PortraitOf(const GameContent& content, PlayerSkin skin) {
    // A linear search by id. It yields only a sprite name, so it works even in a run where the
    // portraits were never registered.
    for (const SkinLook& look : content.skinLooks)
        if (look.id == skin) return PortraitName(look.name);
    // A skin without a look still gets a sprite name, so the callers need no special case.
    return "circle";
}

using widgets::Bind;

// A widgets::Button with the "rounded" sprite in place of its own. Mind the order of the last two
// arguments: here the text key comes before the colour, while widgets::Button takes the colour
// first.
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                            Vec2 position, const std::string& key, Vec4 color) {
    engine::Button& b = widgets::Button(parent, name, anchor, size, position, "", color, key);
    b.GetComponent<engine::Image>()->sprite = "rounded";
    return b;
}

// A full-size layer that swallows presses meant for the screens below it.
engine::GameObject& Backdrop(engine::GameObject& canvas, const std::string& name, Vec4 color) {
    engine::GameObject& panel = widgets::Panel(canvas, name);
    // The Image is what catches the presses, so it is needed even when the colour is fully
    // transparent, as in the shop and the offer, where the stage has to show through.
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

// The lower half of the screen; the upper half stays clear for the showcase.
engine::GameObject& Sheet(engine::GameObject& panel) {
    engine::GameObject& sheet = widgets::Element(panel, "Sheet", Vec2{0.f}, Vec2{0.f});
    auto* rect = sheet.GetComponent<engine::RectTransform>();
    // The anchors span the full width from the bottom up to the band's lower edge, and with a zero
    // sizeDelta the rect is exactly that span at any screen size. Children anchored to the sheet's
    // top therefore follow the band if it changes.
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, kShowcaseBand.y};
    rect->sizeDelta = {0.f, 0.f};
    sheet.AddComponent<engine::Image>().color = kSheet;
    // A strip along its top edge, where the stage's picture ends.
    auto& edge = widgets::Element(sheet, "Edge", {0.5f, 1.f}, {1080.f, 14.f}, {0.f, -7.f})
                     .AddComponent<engine::Image>();
    edge.color = {0.35f, 0.6f, 0.92f, 1.f};
    return sheet;
}

// Builds the shop: the title row, one slot per skin on the sheet, and the two unlock buttons. The
// slots and the panel refer to each other, so the panel's component has to exist before the slots
// are made.
PanelShop& BuildShop(engine::GameObject& canvas, const GameContent& content) {
    engine::GameObject& panel = Backdrop(canvas, "PanelShop", Vec4(0.f));
    auto& shop = panel.AddComponent<PanelShop>();
    shop.tunables = content.shop;

    widgets::Label(panel, "Title", {0.5f, 1.f}, {420.f, 120.f}, {0.f, -100.f}, "", 84.f, "shop");
    shop.btnClose =
        RoundButton(panel, "BtnClose", {0.f, 1.f}, {200.f, 110.f}, {140.f, -100.f}, "close", kDim);
    Bind(*shop.btnClose, shop, &PanelShop::OnClose);
    engine::GameObject& gold = widgets::Element(panel, "Gold", {1.f, 1.f}, {320.f, 96.f}, {-40.f, -52.f});
    gold.GetComponent<engine::RectTransform>()->pivot = {1.f, 1.f};
    auto& goldBack = gold.AddComponent<engine::Image>();
    goldBack.color = kDim;
    goldBack.sprite = "rounded";
    auto& coin =
        widgets::Element(gold, "Coin", {0.f, 0.5f}, {64.f, 64.f}, {52.f, 0.f}).AddComponent<engine::Image>();
    coin.color = kCoin;
    coin.sprite = "circle";
    shop.txtGold = widgets::Label(gold, "TxtGold", {0.5f, 0.5f}, {200.f, 90.f}, {30.f, 0.f}, "", 56.f);
    shop.txtGold->color = kGoldText;

    engine::GameObject& sheet = Sheet(panel);
    // Shared by the slots and the coin button's listener, which all call back into the panel.
    engine::Ref<PanelShop> shopRef(shop);
    // The name of a skin just won, over the foot of the stage.
    engine::Text& landed =
        widgets::Label(panel, "TxtLanded", {0.5f, 0.f}, {900.f, 150.f}, {0.f, 0.f}, "", 110.f);
    {
        auto* rect = landed.GetComponent<engine::RectTransform>();
        // The label was created against the panel's bottom edge; it is re-anchored to the line
        // where the sheet begins, and its centre is put 110 units above that line.
        rect->anchorMin = rect->anchorMax = {0.5f, kShowcaseBand.y};
        rect->anchoredPosition = {0.f, 110.f};
    }
    landed.color = kGoldText;
    // One label serves all the slots: each LandingFx below receives a reference to it, so it stays
    // hidden until a skin lands.
    landed.gameObject().SetActive(false);
    // The loop counter is cast straight to PlayerSkin, so the enum's values must run from 0
    // without gaps. The slots are appended in the same order, which makes an item's index in
    // listItem equal to its skin's number.
    for (int i = 0; i < kPlayerSkinCount; ++i) {
        const auto skin = static_cast<PlayerSkin>(i);
        // Four columns 250 units apart, filled row by row. Skin 5 falls in column 1 of row 1, at x
        // = -375 + 250 = -125 and y = -170 - 250 = -420. The unlock buttons at y = -700 leave room
        // for two rows, eight skins, above them.
        const Vec2 at{-375.f + 250.f * static_cast<float>(i % 4), -170.f - 250.f * static_cast<float>(i / 4)};
        engine::GameObject& slot =
            widgets::Element(sheet, "Item" + std::to_string(i), {0.5f, 1.f}, {220.f, 220.f}, at);
        auto& frame = slot.AddComponent<engine::Image>();
        auto& icon =
            widgets::Element(slot, "Icon", {0.5f, 0.5f}, {200.f, 200.f}).AddComponent<engine::Image>();
        icon.sprite = PortraitOf(content, skin);
        auto& item = slot.AddComponent<ItemShop>();
        item.skin = skin;
        item.mng = shopRef;
        item.imgLayout = frame;
        item.imgIcon = icon;
        item.sprNormal = kFrameNormal;
        item.sprChoose = kFrameChosen;
        // Gives the frame its first look now, before ItemShop has chosen one.
        kFrameNormal.ApplyTo(frame);
        // The button sits on the slot itself, so the whole 220-unit square takes the press, not
        // just the icon.
        Bind(slot.AddComponent<engine::Button>(), item, &ItemShop::BtnSelect);
        auto& fx = slot.AddComponent<LandingFx>();
        fx.portrait = *icon.GetComponent<engine::RectTransform>();
        fx.nameLabel = landed;
        for (const SkinLook& look : content.skinLooks)
            if (look.id == skin) fx.skinName = look.name;
        // Ten sparks per slot, alternately gold and white, are made up front at the slot's centre
        // and kept hidden, so the effect has no objects to create when it plays.
        for (int k = 0; k < 10; ++k) {
            engine::Image& spark =
                widgets::Picture(slot, "Spark" + std::to_string(k), {0.5f, 0.5f}, {34.f, 34.f}, {0.f, 0.f},
                                 "circle", k % 2 == 0 ? kGoldText : Vec4(1.f));
            spark.gameObject().SetActive(false);
            fx.sparks.emplace_back(spark);
        }
        shop.listItem.emplace_back(item);
    }

    auto& buyCoin = RoundButton(sheet, "BtnUnlockCoin", {0.5f, 1.f}, {420.f, 150.f}, {-235.f, -700.f},
                                "shop_unlock_gold", kCoin);
    // UnlockRandom takes an argument, so this button has a lambda where the others bind a handler
    // directly. The Ref turns a press into nothing if the shop is gone.
    buyCoin.onClick.AddListener([shopRef] {
        if (PanelShop* s = shopRef.get()) s->UnlockRandom(true);
    });
    shop.btnUnlockCoin = buyCoin;
    // The price reads as gold: a coin on the button's left end, clear of the words.
    widgets::Picture(buyCoin.gameObject(), "Coin", {0.f, 0.5f}, {80.f, 80.f}, {-22.f, 8.f}, kIconCoin, kCoin);
    // Mirrors the coin button: both are 420 wide and centred 235 units either side of the middle,
    // which leaves a gap of 50 between them.
    auto& buyAd = RoundButton(sheet, "BtnUnlockAds", {0.5f, 1.f}, {420.f, 150.f}, {235.f, -700.f},
                              "shop_unlock_ad", kBlue);
    Bind(buyAd, shop, &PanelShop::BtnUnlockAds);
    shop.btnUnlockAds = buyAd;

    // Switched off last, when the slots and buttons are already wired.
    panel.SetActive(false);
    return shop;
}

// The offer as it stands, still: the stage's sky with the skin's portrait where the model stood, the
// sheet with its words. Shown for the moment between the offer closing and the fade covering it.
OfferAfterImage& BuildOfferAfterImage(engine::GameObject& canvas, const GameContent& content) {
    engine::GameObject& still = Backdrop(canvas, "OfferAfterImage", kShowcaseSky);
    auto& after = still.AddComponent<OfferAfterImage>();
    // The sheet, title and hint repeat those in BuildUnlockSkin with the same sizes, positions and
    // keys. Change both together, or the picture will visibly jump when it replaces the offer.
    engine::GameObject& sheet = Sheet(still);
    widgets::Label(sheet, "Title", {0.5f, 1.f}, {800.f, 130.f}, {0.f, -110.f}, "", 96.f, "unlock_title")
        .color = kInk;
    widgets::Label(sheet, "Hint", {0.5f, 1.f}, {900.f, 90.f}, {0.f, -230.f}, "", 56.f, "unlock_hint").color =
        kInk;
    after.portrait =
        widgets::Picture(still, "Portrait", {0.5f, 1.f}, {600.f, 600.f}, {0.f, -556.f}, "", Vec4(1.f));
    // One entry per skin, in enum order, so the list can be indexed by a skin's number. PortraitOf
    // returns a name even for a skin without a look, which keeps the later entries from shifting.
    for (int i = 0; i < kPlayerSkinCount; ++i)
        after.portraits.push_back(PortraitOf(content, static_cast<PlayerSkin>(i)));
    still.SetActive(false);
    return after;
}

// Builds the offer of a skin, with a claim button and a refusal. Its afterImage field is not
// filled here; BuildShopScreens sets it once the still picture has been built.
Panel_UnlockSkin& BuildUnlockSkin(engine::GameObject& canvas, const GameContent& content) {
    engine::GameObject& panel = Backdrop(canvas, "PanelUnlockSkin", Vec4(0.f));
    auto& unlock = panel.AddComponent<Panel_UnlockSkin>();
    unlock.noThanksDelay = content.shop.noThanksDelay;
    // The top of the screen stays clear for the skin on show and the in-race header.
    engine::GameObject& sheet = Sheet(panel);
    widgets::Label(sheet, "Title", {0.5f, 1.f}, {800.f, 130.f}, {0.f, -110.f}, "", 96.f, "unlock_title")
        .color = kInk;
    widgets::Label(sheet, "Hint", {0.5f, 1.f}, {900.f, 90.f}, {0.f, -230.f}, "", 56.f, "unlock_hint").color =
        kInk;
    auto& claim =
        RoundButton(sheet, "BtnUnLock", {0.5f, 0.5f}, {560.f, 170.f}, {0.f, 20.f}, "unlock_claim", kGreen);
    Bind(claim, unlock, &Panel_UnlockSkin::BtnUnLock);
    unlock.btnUnLock = claim;
    auto& noThanks = RoundButton(sheet, "BtnNoThanks", {0.5f, 0.f}, {360.f, 100.f}, {0.f, 150.f},
                                 "unlock_no_thanks", kDim);
    Bind(noThanks, unlock, &Panel_UnlockSkin::BtnNoThanks);
    // The whole object is stored, not the Button, so the refusal can be shown and hidden as one;
    // noThanksDelay above comes from the shop's tunables.
    unlock.objNoThanks = noThanks.gameObject();

    panel.SetActive(false);
    return unlock;
}

// Builds the settings: three switch rows, the language grid and a row of buttons along the bottom.
// The box has a fixed size and its parts are placed by hand, so a new row or language has to fit
// the space that is left.
PanelSetting& BuildSetting(engine::GameObject& canvas, const GameContent& content) {
    engine::GameObject& panel = Backdrop(canvas, "PanelSetting", {0.f, 0.f, 0.f, 0.55f});
    auto& setting = panel.AddComponent<PanelSetting>();
    setting.c_On = kGreen;
    setting.c_Off = {0.62f, 0.64f, 0.7f, 1.f};

    // Tall enough for the switches and eleven languages, within the 1440 units a 3:4 tablet shows.
    engine::GameObject& box = widgets::Element(panel, "Box", {0.5f, 0.5f}, {960.f, 1400.f});
    auto& back = box.AddComponent<engine::Image>();
    back.color = kSheet;
    back.sprite = "rounded";
    widgets::Label(box, "Title", {0.5f, 1.f}, {700.f, 120.f}, {0.f, -100.f}, "", 80.f, "settings").color =
        kInk;

    // A row: the icon, the name, and a switch whose track is the button (tinted by the panel) with a
    // knob that sits at the "on" end or the "off" end.
    auto row = [&box](const std::string& name, const std::string& key, const char* icon, float y,
                      engine::Ref<SettingSwitch>& knob) -> engine::Button& {
        // Besides returning the track for the caller to bind, the lambda writes the new
        // SettingSwitch into the knob argument, which is the panel's own field for that row.
        widgets::Picture(box, name + "Icon", {0.5f, 1.f}, {84.f, 84.f}, {-360.f, y}, icon, kInk);
        auto& label =
            widgets::Label(box, name + "Label", {0.5f, 1.f}, {420.f, 110.f}, {-90.f, y}, "", 62.f, key);
        label.color = kInk;
        label.alignment = engine::TextAnchor::MiddleLeft;
        engine::Button& track =
            widgets::Button(box, name, {0.5f, 1.f}, {200.f, 100.f}, {300.f, y}, "", Vec4(1.f));
        track.GetComponent<engine::Image>()->sprite = "pill";
        // The "Lip" child that a button may carry would spoil the flat track, so it is hidden if
        // it is found.
        if (auto* lip = track.gameObject().transform().Find("Lip")) lip->gameObject().SetActive(false);
        engine::GameObject& knobObject =
            widgets::Element(track.gameObject(), "Knob", {0.5f, 0.5f}, {84.f, 84.f});
        widgets::Picture(knobObject, "KnobShadow", {0.5f, 0.5f}, {84.f, 84.f}, {0.f, -4.f}, "circle",
                         {0.f, 0.f, 0.f, 0.18f});
        widgets::Picture(knobObject, "KnobFace", {0.5f, 0.5f}, {80.f, 80.f}, {0.f, 0.f}, "circle", Vec4(1.f));
        auto& sw = track.gameObject().AddComponent<SettingSwitch>();
        sw.knob = *knobObject.GetComponent<engine::RectTransform>();
        // With the knob 50 units off centre, its 84-unit width reaches 92 of the track's half
        // width of 100. That leaves a margin of 8, the same as above and below it in the 100-unit
        // height.
        sw.travel = 50.f;
        knob = sw;
        return track;
    };
    auto& sound = row("BtnSound", "settings_sound", kIconSound, -225.f, setting.swSound);
    Bind(sound, setting, &PanelSetting::OnClickSound);
    // The track's own Image goes to the panel, which tints it with c_On or c_Off; the other two
    // rows do the same.
    setting.imgSound = *sound.GetComponent<engine::Image>();
    auto& music = row("BtnMusic", "settings_music", kIconMusic, -340.f, setting.swMusic);
    Bind(music, setting, &PanelSetting::OnClickMusic);
    setting.imgMusic = *music.GetComponent<engine::Image>();
    auto& vibra = row("BtnVibra", "settings_vibration", kIconVibration, -455.f, setting.swVibra);
    Bind(vibra, setting, &PanelSetting::OnClickVibra);
    setting.imgVibra = *vibra.GetComponent<engine::Image>();

    // Each language by its own name, in a font that has its letters, three to a row.
    widgets::Label(box, "LanguageLabel", {0.5f, 1.f}, {800.f, 90.f}, {0.f, -565.f}, "", 60.f,
                   "settings_language")
        .color = kInk;
    engine::GameObject& list = widgets::Element(box, "Languages", {0.5f, 1.f}, {900.f, 520.f}, {0.f, -880.f});
    auto& choice = list.AddComponent<LanguageChoice>();
    choice.c_Chosen = kBlue;
    choice.c_Other = {0.6f, 0.64f, 0.74f, 1.f};
    engine::Ref<LanguageChoice> choiceRef(choice);
    // Three columns 300 units apart and rows 130 apart. The eleventh language, i = 10, lands in
    // column 1 of row 3, at x = 0 and y = -70 - 390 = -460, so its lower edge at -515 is just
    // inside the 520-unit list. Four rows, twelve languages, are the most that fit.
    for (std::size_t i = 0; i < content.langs.size(); ++i) {
        const LanguageAsset& language = content.langs[i];
        const Vec2 at{-300.f + 300.f * static_cast<float>(i % 3), -70.f - 130.f * static_cast<float>(i / 3)};
        auto& button =
            RoundButton(list, "Lang_" + language.lang_code, {0.5f, 1.f}, {280.f, 110.f}, at, "", Vec4(1.f));
        engine::Text& name = *button.gameObject().GetComponentInChildren<engine::Text>();
        // The name and font are taken straight from the language's own data, so each button reads
        // the same whichever language is in use.
        name.text = language.name;
        name.font = language.font;
        name.fontSize = 46.f;
        const std::string code = language.lang_code;
        // The code is captured by value because the listener runs long after this loop has ended.
        button.onClick.AddListener([choiceRef, code] {
            if (LanguageChoice* c = choiceRef.get()) c->OnClickLanguage(code);
        });
        // Pairs the code with the button's Image, so the chosen language can be coloured
        // differently from the others.
        choice.options.push_back({code, *button.GetComponent<engine::Image>()});
    }

    auto& about =
        RoundButton(box, "BtnAbout", {0.5f, 0.f}, {280.f, 120.f}, {-310.f, 100.f}, "settings_about", kDim);
    Bind(about, setting, &PanelSetting::OnClickAbout);
    auto& close = RoundButton(box, "BtnClose", {0.5f, 0.f}, {280.f, 120.f}, {0.f, 100.f}, "close", kBlue);
    Bind(close, setting, &PanelSetting::OnClose);
    auto& reset = RoundButton(box, "BtnReset", {0.5f, 0.f}, {280.f, 120.f}, {310.f, 100.f}, "settings_reset",
                              {0.92f, 0.3f, 0.26f, 1.f});
    Bind(reset, setting, &PanelSetting::OnClickReset);

    panel.SetActive(false);
    return setting;
}

}  // namespace

// Fills the result step by step, so an early return leaves the later fields at their defaults. The
// screens have to come from BuildScreens first, since the panels are added to that canvas.
ShopScreens BuildShopScreens(engine::Scene& scene, const Screens& screens, const GameContent& content) {
    ShopScreens out;
    // Pictures drawn in code cost more than the rest of the scene together; a run that draws nothing
    // never looks at them.
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().hasView()) {
        // Reached when there is no current engine at all or when the current one has a view.
        // HasCurrent is tested first so that Current is not called without an engine.
        RegisterIcons();
        RegisterPortraits(content, scene);
    }
    out.showcase = BuildShowcase(scene, content);
    engine::GameObject* canvas = screens.canvas.get();
    // Without a canvas there is nowhere to put the panels, so the caller gets the showcase alone.
    if (!canvas) return out;
    PanelShop& shop = BuildShop(*canvas, content);
    Panel_UnlockSkin& unlock = BuildUnlockSkin(*canvas, content);
    // Built after the offer, so it comes later among the canvas's children, and linked here
    // because the offer's component must exist first.
    unlock.afterImage = BuildOfferAfterImage(*canvas, content);
    PanelSetting& setting = BuildSetting(*canvas, content);
    // The manager is optional: without it the panels are still built and returned, just not
    // registered. It takes the shop and the offer as components but the settings as a plain
    // object.
    if (CanvasManager* cm = screens.canvasManager.get()) {
        cm->panelShop = shop;
        cm->panelUnlockSkin = unlock;
        cm->panelSetting = setting.gameObject();
    }
    out.shop = shop;
    out.unlockSkin = unlock;
    out.setting = setting;
    return out;
}

}  // namespace snowbridge::content
