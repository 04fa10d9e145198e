/*
 * Backs a panel whose value buttons parse their field's text and log an error when it is no whole
 * number.
 */
#include "devtools/TestManager.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace snowbridge {

void TestManager::changeEnable() {
    // A missing toggle counts as off. OnEnable runs this too, so isTest follows the toggle each
    // time the panel is enabled.
    const engine::Toggle* toggle = toggleEnable.get();
    isTest = toggle && toggle->enabled();
}

void TestManager::Show() {
    gameObject().SetActive(true);
}

void TestManager::Close() {
    gameObject().SetActive(false);
}

void TestManager::AddGold() {
    Check(txtGold, "gold");
}

void TestManager::AddGem() {
    Check(txtGem, "gems");
}

void TestManager::AddEnergy() {
    Check(txtEnergy, "energy");
}

void TestManager::OpenLevel() {
    Check(txtLevelOpen, "level");
}

std::optional<int> TestManager::ParseWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes "-5" but not "+5" or " 5"; "12a" stops before the end, and 2147483648 is
    // out of range.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

void TestManager::Check(const engine::Ref<engine::InputField>& field, const char* what) {
    // A missing field reads as empty text, so it is logged as an error too.
    const std::string text = field.get() ? field->text() : std::string();
    if (!ParseWhole(text))
        engine::Debug::LogError(std::string("TestManager: the ") + what + " \"" + text +
                                "\" is not a whole number of 32 bits");
}

}  // namespace snowbridge
