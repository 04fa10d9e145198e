/*
 * Build makes the notice once on its own canvas, and Start later decides whether it is seen. The
 * saving state is read only in Start, so a change after that does not alter the bar.
 */
#include "ui/StorageNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiWidgets.h"

namespace snowbridge {

namespace {
// Above the screens, the fade and the loading screen.
constexpr int kNoticeOrder = 1000;
}  // namespace

std::string StorageNotice::TextFor(engine::PrefsStore::SavingOff why) {
    switch (why) {
        case engine::PrefsStore::SavingOff::UnreadableFile:
            return "Progress is not saved: the save file cannot be read";
        case engine::PrefsStore::SavingOff::HeldElsewhere:
            return "Progress is not saved: Snowbridge is already running";
        case engine::PrefsStore::SavingOff::No:
            break;
    }
    return {};
}

StorageNotice& StorageNotice::Build(engine::Scene& scene) {
    // The last argument leaves out the input component, since the notice has nothing to press.
    engine::GameObject& canvas = widgets::Canvas(scene, "StorageNoticeCanvas", kNoticeOrder, false);
    engine::GameObject& bar =
        widgets::Element(canvas, "StorageNotice", {0.5f, 1.f}, {1000.f, 70.f}, {0.f, -60.f});
    bar.AddComponent<engine::Image>().color = {0.12f, 0.1f, 0.16f, 0.82f};
    engine::Text& text =
        widgets::Label(bar, "Text", engine::Vec2{0.5f}, {960.f, 56.f}, engine::Vec2{0.f}, "", 34.f);
    text.color = {1.f, 0.86f, 0.5f, 1.f};
    // The component sits on the canvas, not on the bar it controls, so hiding the bar does not
    // switch the component off.
    StorageNotice& notice = canvas.AddComponent<StorageNotice>();
    notice.bar = bar;
    notice.label = text;
    engine::DontDestroyOnLoad(canvas);
    return notice;
}

void StorageNotice::Start() {
    const engine::PrefsStore::SavingOff why = engine::Engine::Current().prefs().savingOff();
    const std::string text = TextFor(why);
    if (engine::Text* t = label.get()) {
        t->text = text;
        // The English text is set first because Localise replaces it only when the language table
        // has the key. With saving on, the text is empty, no key is attached and the bar is hidden
        // below.
        if (!text.empty())
            widgets::Localise(*t, why == engine::PrefsStore::SavingOff::HeldElsewhere ? "storage_locked"
                                                                                      : "storage_readonly");
    }
    if (engine::GameObject* b = bar.get()) b->SetActive(!text.empty());
}

}  // namespace snowbridge
