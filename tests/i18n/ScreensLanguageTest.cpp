// The real screens in the eleven languages: every key they use is in the table, every static text
// has a key, a French device sees French, and a choice in the settings changes every text at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "i18n/AutoChangeText.h"
#include "i18n/GameLanguage.h"
#include "ui/LanguageChoice.h"
#include "ui/PanelShop.h"
#include "ui/ShopFixture.h"
#include "view/TextShadow.h"

namespace snowbridge::testing {
namespace {

class ScreensLanguageTest : public ShopFixture {
  protected:
    engine::HeadlessDevice& device() { return dynamic_cast<engine::HeadlessDevice&>(engine.device()); }
    static engine::GameObject& Settings() { return *Canvas().panelSetting; }

    // Every text with a key anywhere in the scenes, shown or not.
    std::vector<AutoChangeText*> Localised() {
        std::vector<AutoChangeText*> out;
        for (engine::Component* c : engine.registry().all())
            if (auto* t = dynamic_cast<AutoChangeText*>(c)) out.push_back(t);
        return out;
    }
    static const std::string& TextIn(const std::string& code, const std::string& key) {
        static const std::string none = "(none)";
        const LanguageTexts* texts = SharedContent()->languages->Find(code);
        if (!texts) return none;
        const auto it = texts->find(key);
        return it == texts->end() ? none : it->second;
    }
};

TEST_F(ScreensLanguageTest, EveryKeyTheScreensUseHasATextInAllElevenLanguages) {
    StartLevel(0);
    engine.Step();
    const content::GameContent& content = *SharedContent();
    ASSERT_EQ(content.langs.size(), 11u);
    std::set<std::string> keys;
    for (AutoChangeText* t : Localised()) keys.insert(t->id_text);
    for (const char* screen :
         {"home_start", "ingame_home", "shop_unlock_ad", "unlock_hint", "settings_sound"})
        EXPECT_TRUE(keys.count(screen)) << "the walk missed " << screen;
    for (const std::string& key : keys) {
        for (const LanguageAsset& language : content.langs) {
            const std::string& text = TextIn(language.lang_code, key);
            EXPECT_NE(text, "(none)") << key << " in " << language.lang_code;
            EXPECT_FALSE(text.empty()) << key << " in " << language.lang_code;
        }
    }
    // The table holds no half-written row either (keys for screens still to come included).
    for (const auto& [code, texts] : content.languages->texts) {
        EXPECT_EQ(texts->size(), content.languages->texts.at("EN")->size()) << code;
        for (const auto& [key, text] : *texts) EXPECT_FALSE(text.empty()) << key << " in " << code;
    }
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(ScreensLanguageTest, EveryStaticTextOnTheCanvasCarriesAKey) {
    StartLevel(0);
    engine.Step();
    // Texts the code fills: numbers, the level label, what the player types, the end title, and the
    // languages' own names.
    const std::set<std::string> filledByCode{"TxtLevel", "TxtGold", "TxtTitle"};
    engine::GameObject& canvas = Canvas().gameObject();
    int checked = 0;
    for (engine::Text* text : canvas.GetComponentsInChildren<engine::Text>(true)) {
        const engine::GameObject& o = text->gameObject();
        if (text->GetComponent<TextShadow>() || filledByCode.count(o.name())) continue;
        if (o.transform().parent() && o.transform().parent()->gameObject().GetComponent<engine::InputField>())
            continue;
        if (o.GetComponentInParent<LanguageChoice>()) continue;
        if (text->text.empty() && !text->GetComponent<AutoChangeText>()) continue;  // A switch's blank face.
        ++checked;
        EXPECT_NE(text->GetComponent<AutoChangeText>(), nullptr)
            << o.transform().parent()->gameObject().name() << "/" << o.name() << " \"" << text->text << "\"";
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ScreensLanguageTest, AFirstRunOnAFrenchDeviceShowsTheHomeScreenInFrench) {
    device().language = "French";
    StartLevel(0);
    engine.Step();
    EXPECT_TRUE(engine.log().HasInfo("System Language: French"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "FR");
    EXPECT_EQ(
        ButtonIn(*Canvas().panelHome, "BtnStart").gameObject().GetComponentInChildren<engine::Text>()->text,
        "Jouer");
    // The level label stays as the game writes it.
    EXPECT_EQ(Home().txtLevel->text, "关卡 1");
}

TEST_F(ScreensLanguageTest, ASimplifiedChineseDeviceGetsEnglish) {
    device().language = "ChineseSimplified";
    StartLevel(0);
    engine.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "EN");
    EXPECT_EQ(
        ButtonIn(*Canvas().panelHome, "BtnStart").gameObject().GetComponentInChildren<engine::Text>()->text,
        "Play");
}

TEST_F(ScreensLanguageTest, ALanguageChosenInTheSettingsChangesEveryTextAtOnceAndIsKept) {
    StartLevel(0);
    engine.Step();
    Tap(ButtonIn(*Canvas().panelHome, "BtnSetting"));
    engine.Step();
    const LanguageChoice& choice = *Settings().GetComponentInChildren<LanguageChoice>();
    const engine::Image& english = *ButtonIn(Settings(), "Lang_EN").GetComponent<engine::Image>();
    const engine::Image& japanese = *ButtonIn(Settings(), "Lang_JP").GetComponent<engine::Image>();
    EXPECT_EQ(english.tint, choice.c_Chosen);
    EXPECT_EQ(japanese.tint, choice.c_Other);

    // No frame passes between the tap's release and the check.
    Tap(ButtonIn(Settings(), "Lang_JP"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "JP");
    EXPECT_EQ(english.tint, choice.c_Other);
    EXPECT_EQ(japanese.tint, choice.c_Chosen);
    const engine::FontPtr cjk = GameLanguage::Font();
    ASSERT_NE(cjk, nullptr);
    EXPECT_EQ(cjk->family, "WenQuanYi Micro Hei");
    int shown = 0;
    for (AutoChangeText* t : Localised()) {
        if (!t->gameObject().activeInHierarchy()) continue;
        ++shown;
        EXPECT_EQ(t->text->text, TextIn("JP", t->id_text)) << t->id_text;
        EXPECT_EQ(t->text->font, cjk) << t->id_text;
    }
    EXPECT_GT(shown, 5);

    // A panel shown for the first time has the new words on the frame it appears.
    Tap(ButtonIn(Settings(), "BtnClose"));
    Tap(ButtonIn(*Canvas().panelHome, "BtnShop"));
    engine::GameObject& shop = Canvas().panelShop->gameObject();
    ASSERT_TRUE(shop.activeInHierarchy());
    EXPECT_EQ(ButtonIn(shop, "BtnClose").gameObject().GetComponentInChildren<engine::Text>()->text, "閉じる");

    // Back to English: each text gets its own font again.
    Tap(ButtonIn(shop, "BtnClose"));
    Home().BtnSetting();
    engine.Step();
    Tap(ButtonIn(Settings(), "Lang_EN"));
    for (AutoChangeText* t : Localised()) {
        if (!t->gameObject().activeInHierarchy()) continue;
        EXPECT_EQ(t->text->text, TextIn("EN", t->id_text)) << t->id_text;
        EXPECT_EQ(t->text->font, nullptr) << t->id_text;
    }

    // The choice outlives a reload of the game scene.
    Tap(ButtonIn(Settings(), "Lang_KR"));
    StartLevel(1);
    engine.Step();
    EXPECT_EQ(
        ButtonIn(*Canvas().panelHome, "BtnStart").gameObject().GetComponentInChildren<engine::Text>()->text,
        TextIn("KR", "home_start"));
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(ScreensLanguageTest, TheRacersNameSignsTakeTheWorldFontOfTheLanguage) {
    engine::PlayerPrefs::SetString("SETTING_LANG", "RU");
    engine::PlayerPrefs::SetString("player_name", "Снежок\xFF");
    StartLevel(0);
    engine.Step();
    const engine::Text& sign = *GameManager::ins->player->txtName;
    EXPECT_EQ(sign.text, "Снежок\xEF\xBF\xBD");
    ASSERT_NE(sign.font, nullptr);
    EXPECT_EQ(sign.font->family, "DejaVu Sans");
    GameLanguage::Instance()->SetLanguage("ZH");
    EXPECT_EQ(sign.font->family, "WenQuanYi Micro Hei");
}

}  // namespace
}  // namespace snowbridge::testing
