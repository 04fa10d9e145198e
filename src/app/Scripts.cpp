/*
 * Adds the joystick, network and tap lines to the engine's input scripts. Each function checks its
 * line's fields while the script is parsed and returns an action that runs later, so a malformed
 * line fails at loading, while UI elements and the joystick are looked up only when the action
 * runs. `first` is the index of the first field after the line's kind.
 */
#include "app/Scripts.h"

#include <string>

#include "devtools/UiDump.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"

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
        // Pressed only if not already held, so a series of joystick lines steers within one long
        // press until a release line.
        if (!input.pointerHeld()) input.MouseDown(kFinger);
    };
}
engine::InputScript::Action Network(const engine::ScriptLine& line, std::size_t first) {
    const std::string& state = line.Word(first, "state");
    if (state != "on" && state != "off") line.Fail(first, "state", "expected on or off");
    line.EndsAt(first + 1);
    const auto reach = state == "on" ? engine::NetworkReachability::ReachableViaLocalArea
                                     : engine::NetworkReachability::NotReachable;
    // Looks up the engine when the line runs, not when it is parsed.
    return [reach](engine::PointerInput&) { engine::Engine::Current().device().forceReachability(reach); };
}

// A finger's press and release on the middle of a UI element, found by its path when the line runs.
engine::InputScript::Action Tap(const engine::ScriptLine& line, std::size_t first) {
    // A copy, because the action outlives the parsed line.
    const std::string path = line.Word(first, "path");
    line.EndsAt(first + 1);
    return [path](engine::PointerInput& input) {
        const engine::GameObject* target = FindUiElement(path);
        const auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        // A missing element is logged and the script carries on with its next line.
        if (!rect) {
            engine::Debug::LogError("script: no UI element " + path + " to tap");
            return;
        }
        const engine::Vec2 at = rect->screenRect().center();
        input.MouseDown(at);
        input.MouseUp(at);
    };
}

}  // namespace

engine::InputScript LoadInputScript(const std::string& path) {
    return ParseInputScript(engine::InputScript::ReadFile(path), path);
}

engine::InputScript ParseInputScript(std::string_view text, const std::string& source) {
    engine::InputScript script;
    // The kinds must be registered before Parse, which needs them to read the lines.
    script.AddKind("joystick", Joystick);
    script.AddKind("network", Network);
    script.AddKind("tap", Tap);
    script.Parse(text, source);
    return script;
}

}  // namespace snowbridge::app
