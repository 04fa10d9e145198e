#include "devtools/FrameRateReadout.h"

#include <cmath>

#include "devtools/DeveloperMode.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/UiWidgets.h"

namespace snowbridge {

namespace {
// Over the storage notice, under nothing.
constexpr int kReadoutOrder = 1001;
// The figure changes twice a second, slow enough to read.
constexpr double kWindowSeconds = 0.5;
}  // namespace

std::string FrameRateReadout::TextFor(int frames, double seconds) {
    if (frames <= 0 || seconds <= 0.0) return "-- fps";
    return std::to_string(static_cast<long>(std::lround(frames / seconds))) + " fps";
}

FrameRateReadout& FrameRateReadout::Build(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "FrameRateCanvas", kReadoutOrder, false);
    // The top right corner, above the gold counter and the header's buttons.
    engine::GameObject& box =
        widgets::Element(canvas, "FrameRate", {1.f, 1.f}, {130.f, 40.f}, {-75.f, -24.f});
    // A dark pill keeps the figure legible over snow and sky alike.
    widgets::Picture(box, "Back", engine::Vec2{0.5f}, {130.f, 40.f}, engine::Vec2{0.f}, "pill",
                     {0.f, 0.f, 0.f, 0.45f});
    engine::Text& text =
        widgets::Label(box, "Text", engine::Vec2{0.5f}, {120.f, 36.f}, engine::Vec2{0.f}, "", 28.f);
    text.color = {0.6f, 1.f, 0.6f, 1.f};
    FrameRateReadout& readout = canvas.AddComponent<FrameRateReadout>();
    readout.box = box;
    readout.label = text;
    engine::DontDestroyOnLoad(canvas);
    return readout;
}

void FrameRateReadout::Update() {
    engine::Text* t = label.get();
    if (!t) return;
    const bool on = DeveloperMode::IsOn();
    if (engine::GameObject* b = box.get(); b && b->activeSelf() != on) b->SetActive(on);
    if (!on) {
        t->text.clear();
        frames_ = 0;
        seconds_ = 0.0;
        return;
    }
    ++frames_;
    seconds_ += engine::Time::unscaledDeltaTime();
    if (t->text.empty()) t->text = TextFor(0, 0.0);
    if (seconds_ < kWindowSeconds) return;
    t->text = TextFor(frames_, seconds_);
    frames_ = 0;
    seconds_ = 0.0;
}

}  // namespace snowbridge
