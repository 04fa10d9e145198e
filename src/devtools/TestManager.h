#pragma once
// TestManager: the testers' cheat panel. Fields for gold, gems, energy and a level number, switches for
// a blue background and for never dying, and the testing switch. Its value buttons only check that the
// typed text is a whole number (an error entry in the log when it is not); nothing here changes the
// game. The level buttons that do change the saved level are on the home screen's developer strip.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class TestManager : public engine::SingletonComponent<TestManager> {
  public:
    engine::Ref<engine::Toggle> toggleEnable;
    bool isTest = false;
    engine::Ref<engine::InputField> txtGold;
    engine::Ref<engine::InputField> txtGem;
    engine::Ref<engine::InputField> txtEnergy;
    engine::Ref<engine::Toggle> toggleBlueBg;
    engine::Ref<engine::Toggle> toggleNerverDie;
    bool isBlueBg = false;
    bool isNerverDie = false;
    engine::Ref<engine::InputField> txtLevelOpen;

    void changeEnable();
    void Show();
    void Close();
    void AddGold();
    void AddGem();
    void AddEnergy();
    void BlueBgChange() {}
    void NerverDieChange() {}
    void ClearGameData() {}
    void OpenLevel();

    // A decimal whole number in the 32-bit range, the whole text and nothing else.
    static std::optional<int> ParseWhole(const std::string& text);

  protected:
    void OnEnable() override { changeEnable(); }

  private:
    static void Check(const engine::Ref<engine::InputField>& field, const char* what);
};

}  // namespace snowbridge
