/*
 * Fills the glyph atlases and draws the world once per render scale while the loading screen is
 * up. PrepareAhead gathers the texts without a key, has the UI builder make what WordsOf expects
 * of each text, and only then makes the racers' names from LabelWordings. DrawWorldAhead is
 * separate and goes straight to the renderer.
 */
#include "app/LoadingWarmUp.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "i18n/AutoChangeText.h"
#include "i18n/AutoChangeTextTM.h"
#include "i18n/GameLanguage.h"
#include "platform/GlRenderer.h"
#include "platform/RenderScale.h"
#include "platform/UiBuilder.h"
#include "platform/WorldLabels.h"
#include "racers/HumanName.h"

namespace snowbridge::app {

namespace {
// The pointer leads into the text's own component, so it must not outlive it. Null marks a text
// without a key.
const std::string* KeyOf(const engine::Text& text) {
    if (const auto* a = text.GetComponent<AutoChangeText>()) return &a->id_text;
    if (const auto* a = text.GetComponent<AutoChangeTextTM>()) return &a->id_text;
    return nullptr;
}
}  // namespace

std::vector<std::string> KeylessTexts(engine::Engine& engine) {
    std::vector<std::string> shown;
    for (engine::Component* c : engine.registry().all()) {
        const auto* text = dynamic_cast<const engine::Text*>(c);
        if (!text || text->text.empty() || KeyOf(*text) ||
            !text->gameObject().GetComponentInParent<engine::Canvas>())
            continue;
        // Each wording is kept once, in the order found, however many texts show it.
        if (std::find(shown.begin(), shown.end(), text->text) == shown.end()) shown.push_back(text->text);
    }
    return shown;
}

platform::UiBuilder::Expected WordsOf(const engine::Text& text, const std::vector<std::string>& keyless) {
    platform::UiBuilder::Expected e;
    if (const std::string* key = KeyOf(text)) {
        e.font = text.GetComponent<AutoChangeText>() ? GameLanguage::Font() : GameLanguage::TMFont();
        // A key the language does not have leaves the list empty; the font is set all the same.
        if (const std::string* words = GameLanguage::Find(*key)) e.words.push_back(*words);
        return e;
    }
    // One still waiting for its words may take what such texts show now (the level on the race's
    // header is the home screen's).
    if (text.text.empty()) e.words = keyless;
    // Counters: one that shows a figure now may show any later.
    if (text.text.empty() ||
        std::any_of(text.text.begin(), text.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        e.words.push_back("0123456789+-%:/.,");
    return e;
}

std::vector<std::string> LabelWordings() {
    std::vector<std::string> names;
    if (GameManager::ins && GameManager::ins->humanName)
        for (const Name& n : GameManager::ins->humanName->info.listBotInfo) names.push_back(n.name);
    return names;
}

bool PrepareAhead(engine::Engine& engine, platform::UiBuilder& ui, platform::WorldLabels& labels,
                  platform::UiDrawList& out, const std::function<bool()>& outOfTime) {
    const auto glyphs = [&ui] {
        const platform::UiTexturePtr t = ui.glyphTexture();
        return std::pair(t.get(), t ? t->version : 0);
    };
    // The texture's address together with its version tells whether any glyph was added, even if
    // the texture was replaced.
    const auto before = glyphs();
    const std::vector<std::string> keyless = KeylessTexts(engine);
    // False here means time ran out among the texts; the names wait until a later call gets
    // through them all.
    if (!ui.Prepare(
            engine, out, [&](const engine::Text& text) { return WordsOf(text, keyless); }, outOfTime))
        return false;
    // The names are the next call's when the texts took the time.
    if (outOfTime && glyphs() != before && outOfTime()) return false;
    platform::UiDrawList named;
    // The names are made in one go without a time test. That is why the step above ends the call
    // early if glyphs were just made and time is up; a call that made none goes on to the names
    // regardless, so repeated calls do finish.
    labels.Prepare(engine, LabelWordings(), named);
    out.quads.insert(out.quads.end(), named.quads.begin(), named.quads.end());
    return true;
}

void DrawWorldAhead(engine::Engine& engine, platform::GlRenderer& renderer, int width, int height) {
    // The scale in use is put back at the end, so these trial draws do not change how later frames
    // are drawn.
    const float kept = renderer.renderScale();
    for (const float scale : {platform::RenderScale::kSteps[0], platform::RenderScale::kSteps[1]}) {
        renderer.setRenderScale(scale);
        renderer.Render(engine, width, height, nullptr);
    }
    renderer.setRenderScale(kept);
}

}  // namespace snowbridge::app
