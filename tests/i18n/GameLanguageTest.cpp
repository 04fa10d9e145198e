// The language manager and its localising components in a small scene of their own: the choice of
// language at creation, SetLanguage, lookups, fonts and the texts that follow them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "i18n/AutoChangeFont.h"
#include "i18n/AutoChangeFontTM.h"
#include "i18n/AutoChangeText.h"
#include "i18n/AutoChangeTextTM.h"
#include "i18n/GameLanguage.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

// Fonts are told apart by pointer, so each check shows where a font came from: kOwn is what a text
// is built with, and kSign appears only as the world font of English.
const engine::FontPtr kLatin = engine::Font::Make("DejaVu Sans");
const engine::FontPtr kCjk = engine::Font::Make("WenQuanYi Micro Hei");
const engine::FontPtr kSign = engine::Font::Make("Sign");
const engine::FontPtr kOwn = engine::Font::Make("Own");

// EN, FR and JP have tables and records; DE has a table but no record; IT a record but no table.
constexpr const char* kTable =
    "key;EN;FR;JP;DE\n"
    "play;Play;Jouer;スタート;Spielen\n"
    "shop;Shop;Boutique\n";

// The first font of a record is the one Font() returns, the second the one TMFont() returns for
// world texts. French has no world font on purpose, to show what a sign does when the language
// brings none.
std::vector<LanguageAsset> Records() {
    return {{"English", "EN", kLatin, kSign},
            {"Français", "FR", kLatin, nullptr},
            {"日本語", "JP", kCjk, kCjk},
            {"Italiano", "IT", kLatin, kLatin}};
}

// A manager as the start-up scene makes it: its fields are in place when it wakes.
GameLanguage& MakeManager(engine::Engine& engine, const std::string& name = "GameLanguage",
                          const char* table = kTable, std::vector<LanguageAsset> langs = Records()) {
    // The manager chooses its language as it wakes, which needs the table and the records. The
    // build bracket holds the waking back until EndBuild, after both fields are set.
    engine.registry().BeginBuild();
    auto& manager = engine.scenes().activeScene().CreateGameObject(name).AddComponent<GameLanguage>();
    manager.asset = std::make_shared<const LanguageTable>(ParseLanguageTable(table, "languages.txt"));
    manager.langs = std::move(langs);
    engine.registry().EndBuild();
    return manager;
}

// A cast to a reference throws when the device is of another kind, so a wrong setup fails here and
// not at a later null.
engine::HeadlessDevice& DeviceOf(engine::Engine& engine) {
    return dynamic_cast<engine::HeadlessDevice&>(engine.device());
}

// No manager exists at the start of a test. That leaves room to set the device's language first,
// or to try the lookups without one.
class GameLanguageTest : public engine::testing::EngineTest {
  protected:
    engine::HeadlessDevice& device() { return DeviceOf(engine); }
    GameLanguage& MakeManager(const std::string& name = "GameLanguage") {
        // The qualified name is needed: this member hides the free function, which takes the
        // engine as its first argument.
        return snowbridge::MakeManager(engine, name);
    }

    template <class T>
    T& MakeLocalised(const std::string& name, const std::string& key = {}, bool withText = true) {
        engine::GameObject& o = scene().CreateGameObject(name);
        // The text goes on before the localising component, so it is there when the component
        // looks for it. Passing false leaves it out for the tests of a bare object.
        if (withText) {
            auto& text = o.AddComponent<engine::Text>();
            text.text = "as built";
            text.font = kOwn;
        }
        T& component = o.AddComponent<T>();
        // For a component type without id_text the assignment is not compiled at all. Setting the
        // key after AddComponent is early enough, since the words are taken on the first frame.
        if constexpr (requires { component.id_text; }) component.id_text = key;
        return component;
    }

    // Only for objects built with a text, as the pointer is dereferenced unchecked.
    static engine::Text& TextOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::Text>(); }

    // Counts entries equal to the whole line, so a message logged twice is told from one logged
    // once.
    int Logged(const std::string& line) {
        int n = 0;
        for (const auto& e : engine.log().entries()) n += e.text == line ? 1 : 0;
        return n;
    }
};

TEST_F(GameLanguageTest, AFirstRunOnAFrenchDeviceChoosesFrenchLogsItAndSavesIt) {
    // Must come before MakeManager, because the device's language is read while the manager wakes.
    device().language = "French";
    GameLanguage& manager = MakeManager();
    EXPECT_EQ(GameLanguage::Instance(), &manager);
    EXPECT_EQ(Logged("System Language: French"), 1);
    EXPECT_EQ(manager.crr_lang_code, "FR");
    EXPECT_FALSE(GameLanguage::DefaultLanguage);
    EXPECT_EQ(GameLanguage::Get("play"), "Jouer");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "FR");
    EXPECT_EQ(GameLanguage::Font(), kLatin);
    EXPECT_EQ(GameLanguage::TMFont(), nullptr);
    // Kept across scene loads.
    EXPECT_EQ(&manager.gameObject().scene(), &engine.scenes().keptScene());
}

// A saved code wins over the device: a French device with JP saved starts in Japanese, and the
// system language is not even logged. Both kinds of Chinese, an unknown language and one without a
// record fall back to English.
TEST(GameLanguageStartTest, TheSystemLanguageDecidesOnlyWhileNothingIsSaved) {
    struct Case {
        const char* system;
        const char* saved;
        const char* code;
        bool logged;
    };
    const Case cases[] = {
        {"Japanese", "", "JP", true},
        {"ChineseSimplified", "", "EN", true},
        {"ChineseTraditional", "", "EN", true},
        {"Unknown", "", "EN", true},
        {"Swedish", "", "EN", true},
        {"French", "JP", "JP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // A new engine for each row, so that the code saved by one row does not decide the next.
        engine::Engine engine(engine::testing::QuietConfig());
        DeviceOf(engine).language = c.system;
        // An empty entry means that no key is written, which is not the same as saving an empty
        // code.
        if (*c.saved) engine::PlayerPrefs::SetString("SETTING_LANG", c.saved);
        GameLanguage& manager = MakeManager(engine);
        EXPECT_EQ(manager.crr_lang_code, c.code);
        // The result is saved even when it is the English fallback.
        EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), c.code);
        EXPECT_EQ(engine.log().HasInfo(std::string("System Language: ") + c.system), c.logged);
        // The bare prefix also rules out a line naming some other language when a saved code was
        // used.
        EXPECT_EQ(engine.log().HasInfo("System Language: "), c.logged);
    }
}

TEST_F(GameLanguageTest, AMissingKeyOrNoTableGivesEmptyWithALogLine) {
    // No manager has been made yet, and a lookup still answers with the placeholder instead of
    // failing.
    EXPECT_EQ(GameLanguage::Get("play"), "empty!!");
    EXPECT_EQ(Logged("[GameLanguage]: key(play) is empty value"), 1);
    EXPECT_EQ(GameLanguage::Font(), nullptr);

    MakeManager();
    EXPECT_EQ(GameLanguage::Get("play"), "Play");
    EXPECT_EQ(GameLanguage::Get("nowhere"), "empty!!");
    EXPECT_EQ(Logged("[GameLanguage]: key(nowhere) is empty value"), 1);
    // A key the current language lacks, though another has it.
    GameLanguage::Instance()->SetLanguage("JP");
    // The shop row ends after its French field, so Japanese has no text for it. The lookup does
    // not borrow the English one.
    EXPECT_EQ(GameLanguage::Get("shop"), "empty!!");
    EXPECT_EQ(Logged("[GameLanguage]: key(shop) is empty value"), 1);
}

TEST_F(GameLanguageTest, ChoosingALanguageSavesAndAnnouncesOnlyWithATableAndARecord) {
    GameLanguage& manager = MakeManager();
    int announced = 0;
    // Added after the manager woke, so the choice made at creation is not counted.
    manager.evtChangeFont.Add([&announced] { ++announced; });
    manager.SetLanguage("FR");
    ASSERT_EQ(announced, 1);
    ASSERT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "FR");

    struct Case {
        const char* code;
        bool isDefault;
        const char* play;  // What a lookup gives afterwards.
        engine::FontPtr font;
    };
    // The rows build on each other. IT and XX find no column and leave the French table in place;
    // DE then replaces it, so it has to come last, or the others would read "Spielen".
    const Case cases[] = {
        // No table: the French table and record stay.
        {"IT", false, "Jouer", kLatin},
        {"XX", false, "Jouer", kLatin},
        // A table without a record: its texts, but the French record stays.
        {"DE", false, "Spielen", kLatin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        manager.SetLanguage(c.code);
        // The current code follows the request even when nothing else does. The saved code stays
        // FR, so what is stored still names a language with both a table and a record.
        EXPECT_EQ(manager.crr_lang_code, c.code);
        EXPECT_EQ(GameLanguage::DefaultLanguage, c.isDefault);
        EXPECT_EQ(GameLanguage::Get("play"), c.play);
        EXPECT_EQ(GameLanguage::Font(), c.font);
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "FR");
    }
    // English has a table and a record, so the count goes from 1 to 2 and the saved code moves on
    // from FR.
    manager.SetLanguage("EN");
    EXPECT_TRUE(GameLanguage::DefaultLanguage);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_LANG"), "EN");
}

TEST_F(GameLanguageTest, ASecondManagerRemovesItselfAndLeavesTheTablesAlone) {
    GameLanguage& first = MakeManager();
    first.SetLanguage("FR");
    const auto frenchTable = GameLanguage::dict;
    // A trap for the copy: if it ran the usual start, it would read JP and switch the shared table
    // to Japanese.
    engine::PlayerPrefs::SetString("SETTING_LANG", "JP");
    // Keeps the object and not the component, because the component is gone after the step while
    // its object is still asked about it.
    engine::GameObject& other = MakeManager("Copy").gameObject();
    engine.Step();

    EXPECT_EQ(GameLanguage::Instance(), &first);
    EXPECT_EQ(other.GetComponent<GameLanguage>(), nullptr);
    EXPECT_EQ(GameLanguage::dict, frenchTable);
    // The four columns EN, FR, JP and DE. Italian has only a record and adds none.
    EXPECT_EQ(GameLanguage::dictionary.size(), 4u);
    EXPECT_EQ(GameLanguage::Get("play"), "Jouer");
    EXPECT_EQ(first.crr_lang_code, "FR");
}

// The tables are static and could outlive an engine, so the manager has to clear them on the way
// out. The inner block ends the first engine before the checks.
TEST(GameLanguageStartTest, TheNextEngineStartsFromNothing) {
    {
        engine::Engine engine(engine::testing::QuietConfig());
        engine::PlayerPrefs::SetString("SETTING_LANG", "XX");
        // The code XX occurs only in this table and these records, so a trace of it in the second
        // engine could come from nowhere else.
        MakeManager(engine, "GameLanguage", "key;EN;XX\nonly;Here;Ici", {{"X", "XX", kCjk, kCjk}});
        ASSERT_EQ(GameLanguage::Get("only"), "Ici");
    }
    // The torn-down engine's manager took its tables with it.
    EXPECT_EQ(GameLanguage::Instance(), nullptr);
    EXPECT_TRUE(GameLanguage::dictionary.empty());
    EXPECT_EQ(GameLanguage::lang, std::nullopt);
    EXPECT_EQ(GameLanguage::dict, nullptr);

    engine::Engine engine(engine::testing::QuietConfig());
    // Asked before the second manager exists, when leftovers of the first table would still answer
    // "Ici".
    EXPECT_EQ(GameLanguage::Get("only"), "empty!!");
    GameLanguage& manager = MakeManager(engine);
    EXPECT_EQ(GameLanguage::Instance(), &manager);
    EXPECT_EQ(GameLanguage::Get("play"), "Play");
    EXPECT_EQ(GameLanguage::dictionary.count("XX"), 0u);
}

TEST_F(GameLanguageTest, TextsTakeTheirWordsAndFontsOnTheirFirstFrameAndFollowEveryChange) {
    device().language = "Japanese";
    GameLanguage& manager = MakeManager();
    auto& text = MakeLocalised<AutoChangeText>("Text", "play");
    auto& font = MakeLocalised<AutoChangeFont>("Font");
    auto& sign = MakeLocalised<AutoChangeTextTM>("Sign", "shop");
    auto& name = MakeLocalised<AutoChangeFontTM>("Name");
    // Creation alone changes nothing; the words and fonts arrive with the step below.
    EXPECT_EQ(TextOf(text).text, "as built");
    engine.Step();

    struct Step {
        const char* code;
        const char* text;
        engine::FontPtr textFont, fontFont;
        const char* sign;
        engine::FontPtr signFont, nameFont;
    };
    const Step steps[] = {
        {"JP", "スタート", kCjk, kCjk, "empty!!", kCjk, kCjk},
        // French has no world font: the world texts keep the one they had.
        {"FR", "Jouer", kLatin, kLatin, "Boutique", kCjk, kCjk},
        // The default language gives each text back its own font, but a name sign takes English's.
        {"EN", "Play", kOwn, kOwn, "Shop", kOwn, kSign},
        {"JP", "スタート", kCjk, kCjk, "empty!!", kCjk, kCjk},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        // Skipped for the first row, where JP is already current: that row checks what the first
        // frame did by itself. No step follows a change, so the later rows also prove that the
        // texts are updated within SetLanguage.
        if (manager.crr_lang_code != s.code) manager.SetLanguage(s.code);
        EXPECT_EQ(TextOf(text).text, s.text);
        EXPECT_EQ(TextOf(text).font, s.textFont);
        EXPECT_EQ(TextOf(font).text, "as built");
        EXPECT_EQ(TextOf(font).font, s.fontFont);
        EXPECT_EQ(TextOf(sign).text, s.sign);
        EXPECT_EQ(TextOf(sign).font, s.signFont);
        EXPECT_EQ(TextOf(name).text, "as built");
        EXPECT_EQ(TextOf(name).font, s.nameFont);
        // The font a text was built with is remembered and never overwritten by a language's font;
        // otherwise English could not give it back.
        EXPECT_EQ(text.df_font, kOwn);
    }
}

TEST_F(GameLanguageTest, ACanvasComponentWithoutATextLogsAnErrorAndStaysOut) {
    GameLanguage& manager = MakeManager();
    // Taken before the three components exist, so the difference counts only their subscriptions.
    const std::size_t before = manager.evtChangeFont.listenerCount();
    MakeLocalised<AutoChangeText>("Bare", "play", false);
    MakeLocalised<AutoChangeFont>("BareFont", "", false);
    auto& sign = MakeLocalised<AutoChangeFontTM>("BareSign", "", false);
    engine.Step();
    EXPECT_TRUE(engine.log().HasError("Object: Bare not include text"));
    EXPECT_TRUE(engine.log().HasError("Object: BareFont not include text"));
    // One error for each of the two canvas components and none for the world one.
    EXPECT_EQ(engine.log().ErrorCount(), 2);
    // Only the world kind subscribes; it finds a text added later at the next change.
    EXPECT_EQ(manager.evtChangeFont.listenerCount(), before + 1);
    auto& late = sign.gameObject().AddComponent<engine::Text>();
    manager.SetLanguage("JP");
    EXPECT_EQ(late.font, kCjk);
}

TEST_F(GameLanguageTest, ADestroyedTextUnsubscribes) {
    GameLanguage& manager = MakeManager();
    auto& text = MakeLocalised<AutoChangeText>("Text", "play");
    auto& kept = MakeLocalised<AutoChangeText>("Kept", "play");
    engine.Step();
    // Counted after the first frame, with both texts subscribed.
    const std::size_t subscribed = manager.evtChangeFont.listenerCount();
    engine::Destroy(text.gameObject());
    // Lets the destruction take effect before the listeners are counted again.
    engine.Step();
    EXPECT_EQ(manager.evtChangeFont.listenerCount(), subscribed - 1);
    // The announcement now has to reach the kept text without touching the destroyed one.
    manager.SetLanguage("FR");
    EXPECT_EQ(TextOf(kept).text, "Jouer");
}

TEST(SimpleEventTest, AListenerRemovedWhileTheEventRunsIsNotCalled) {
    SimpleEvent event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the handle
    // only during Invoke, after it has been assigned.
    SimpleEvent::Handle second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Add([&] { calls.push_back("third"); });
    event.Invoke();
    // The second listener is removed before its turn, and the one added during the run has to wait
    // for a later Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    // Three listeners, less the removed one, plus the added one.
    EXPECT_EQ(event.listenerCount(), 3u);
    // Removing a handle that was never given out changes nothing.
    event.Remove(12345);
    EXPECT_EQ(event.listenerCount(), 3u);
}

}  // namespace
}  // namespace snowbridge
