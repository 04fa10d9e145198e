#include "app/Scripts.h"

#include <string>

#include "engine/core/FindObjects.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"

namespace snowbridge::app {

namespace {
// Where a scripted finger rests while it holds the joystick, in screen pixels.
const engine::Vec2 kFinger{270.f, 300.f};

engine::InputScript::Action Joystick(const engine::ScriptLine& line, std::size_t first) {
    if (line.size() > first && line.Word(first, "joystick action") == "release") {
        line.EndsAt(first + 1);
        return [](engine::PointerInput& input) {
            if (auto* j = engine::FindObjectOfType<engine::Joystick>()) j->ClearInput();
            if (input.pointerHeld()) input.MouseUp(kFinger);
        };
    }
    const float h = line.Number(first, "h");
    const float v = line.Number(first + 1, "v");
    if (h < -1.f || h > 1.f) line.Fail(first, "h", "expected a number from -1 to 1");
    if (v < -1.f || v > 1.f) line.Fail(first + 1, "v", "expected a number from -1 to 1");
    line.EndsAt(first + 2);
    return [h, v](engine::PointerInput& input) {
        if (auto* j = engine::FindObjectOfType<engine::Joystick>()) j->SetInput({h, v});
        if (!input.pointerHeld()) input.MouseDown(kFinger);
    };
}
}  // namespace

engine::InputScript LoadInputScript(const std::string& path) {
    return ParseInputScript(engine::InputScript::ReadFile(path), path);
}

engine::InputScript ParseInputScript(std::string_view text, const std::string& source) {
    engine::InputScript script;
    script.AddKind("joystick", Joystick);
    script.Parse(text, source);
    return script;
}

}  // namespace snowbridge::app
