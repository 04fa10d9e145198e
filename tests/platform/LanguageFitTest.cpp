// The screens' words in all eleven languages, drawn with the real fonts: every character has a glyph
// in the language's font or a default one, every text stays legible inside its box, and the settings
// panel with its eleven languages fits portrait screens from 4:3 to 19.5:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "i18n/AutoChangeText.h"
#include "i18n/GameLanguage.h"
#include "platform/TextLayout.h"
#include "ui/LanguageChoice.h"
#include "ui/PanelSetting.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

// Measures the game's words and the settings panel against the screen boxes that hold them. One
// test walks the languages of the shared content, looks up their characters in the font library,
// then fits each localised label's text at its on-screen size. The other resizes the device, opens
// the settings and compares rectangles in screen pixels. Both start a level first, because the
// labels and panels they read belong to the running engine, and both measure through the one
// layout that Layout() keeps.
class LanguageFitTest : public ShopFixture {
  protected:
    // Built on the first call and kept until the process ends, so both tests share one layout and
    // its fonts.
    static platform::TextLayout& Layout() {
        static platform::TextLayout layout;
        return layout;
    }
    // The pointers are borrowed from the registry, so the caller gathers the list again for each
    // language and does not store it.
    std::vector<AutoChangeText*> Localised() {
        std::vector<AutoChangeText*> out;
        for (engine::Component* c : engine.registry().all())
            if (auto* t = dynamic_cast<AutoChangeText*>(c)) out.push_back(t);
        return out;
    }
};

// How much smaller than its size a text may be drawn to fit and still read well.
constexpr float kLegible = 0.5f;

// The game's language is never switched here: each label only lends its id, font size and box, and
// the words come from the language's own table.
TEST_F(LanguageFitTest, EveryTextOfEveryLanguageHasItsGlyphsAndFitsItsBoxLegibly) {
    StartLevel(0);
    engine.Step();
    const content::GameContent& content = *SharedContent();
    platform::TextLayout& layout = Layout();
    // This refers to the layout's own library, so the lookups below ask the same fonts that
    // FitSize measures with.
    auto& fonts = const_cast<platform::FontLibrary&>(layout.fonts());
    for (const LanguageAsset& language : content.langs) {
        SCOPED_TRACE(language.lang_code);
        const LanguageTexts& texts = *content.languages->Find(language.lang_code);
        const int face = fonts.FaceOfFamily(language.font->family);
        // Index 0 is a valid face and a negative one means the family was not found. The test
        // stops there, since the lookups below need the face.
        ASSERT_GE(face, 0) << language.font->family;
        // The language's own name draws whole in its font.
        for (const char32_t cp : platform::TextLayout::DecodeUtf8(language.name))
            EXPECT_NE(fonts.GlyphIndex(face, cp), 0u) << language.name;
        // Looser than the check on the name: a face other than the language's own may supply the
        // character. The code point is printed in hex because a character without a glyph may not
        // show.
        for (const auto& [key, text] : texts)
            for (const char32_t cp : platform::TextLayout::DecodeUtf8(text))
                EXPECT_GE(fonts.FaceFor(cp, face), 0)
                    << key << " U+" << std::hex << static_cast<unsigned>(cp);
        for (AutoChangeText* t : Localised()) {
            const engine::Text& label = *t->GetComponent<engine::Text>();
            const engine::Canvas* canvas = label.gameObject().GetComponentInParent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            // The box is converted to screen pixels to match the scaled font size below.
            const engine::UiRect box = canvas->ToScreen(label.GetComponent<engine::RectTransform>()->rect());
            const int pixels = static_cast<int>(std::lround(label.fontSize * canvas->scaleFactor()));
            const int fitted = layout.FitSize(texts.at(t->id_text), pixels, box.size(), language.font.get());
            // With 41 pixels asked for, the limit is 20.5, so a fitted size of 21 passes and 20
            // fails.
            EXPECT_GE(static_cast<float>(fitted), kLegible * static_cast<float>(pixels))
                << t->id_text << " \"" << texts.at(t->id_text) << "\" drawn at " << fitted << " of "
                << pixels;
        }
    }
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    constexpr float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e &&
           inner.max.x <= outer.max.x + e && inner.max.y <= outer.max.y + e;
}

// The comparisons are strict, so boxes that only touch, one ending at x 100 and the other starting
// there, do not overlap.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(LanguageFitTest, TheSettingsWithTheirElevenLanguagesFitPortraitScreens) {
    StartLevel(0);
    const int sizes[][2] = {{540, 1170}, {1080, 1920}, {720, 1280}, {1170, 2532}, {1536, 2048}, {600, 1000}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        // The size is set before the panel opens and frames run after it, so the rectangles read
        // below belong to this screen.
        engine.device().setScreenSize(size[0], size[1]);
        Home().BtnSetting();
        engine.RunFrames(2);
        engine::GameObject& panel = *Canvas().panelSetting;
        const engine::UiRect screen{{0.f, 0.f}, {static_cast<float>(size[0]), static_cast<float>(size[1])}};
        engine::GameObject* box = nullptr;
        for (engine::RectTransform* r : panel.GetComponentsInChildren<engine::RectTransform>())
            if (r->name() == "Box") box = &r->gameObject();
        ASSERT_NE(box, nullptr);
        const engine::UiRect boxRect = box->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(boxRect, screen));
        // Holds the controls already visited, so each pair is compared once: 136 pairs for 17
        // controls.
        std::vector<engine::UiRect> controls;
        for (engine::Selectable* s : box->GetComponentsInChildren<engine::Selectable>()) {
            const engine::UiRect r = s->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(r, boxRect)) << s->name();
            for (const engine::UiRect& other : controls) EXPECT_FALSE(Overlap(r, other)) << s->name();
            controls.push_back(r);
        }
        EXPECT_EQ(box->GetComponentInChildren<LanguageChoice>()->options.size(), 11u);
        EXPECT_EQ(controls.size(), 17u);  // Sound, music, vibration, eleven languages, about, close, reset.
        // Each name reads well on its button.
        const engine::Canvas& canvas = *panel.GetComponentInParent<engine::Canvas>();
        for (const LanguageAsset& language : SharedContent()->langs) {
            const engine::Text& name = *ButtonIn(panel, "Lang_" + language.lang_code)
                                            .gameObject()
                                            .GetComponentInChildren<engine::Text>();
            // Each button keeps the font of the language it names, whichever language is current.
            EXPECT_EQ(name.font, language.font);
            const int pixels = static_cast<int>(std::lround(name.fontSize * canvas.scaleFactor()));
            const engine::UiRect r = name.GetComponent<engine::RectTransform>()->screenRect();
            // Stricter than kLegible. The integer division rounds the limit down: 33 pixels give
            // 264 / 10, so 26 is enough.
            EXPECT_GE(Layout().FitSize(name.text, pixels, r.size(), name.font.get()), pixels * 8 / 10)
                << name.text;
        }
        // One scene serves all the sizes, so the panel is closed before the next round opens it
        // again.
        panel.GetComponent<PanelSetting>()->OnClose();
    }
}

}  // namespace
}  // namespace snowbridge::testing
