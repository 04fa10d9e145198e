#pragma once
// GameManager: the controller of the game scene for one level. Reads the saved level, has the course
// built, waits for the scene's managers, hands out racer ids and switches play on and off.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/sequence/Sequence.h"

namespace snowbridge {

class CharacterBase;
class HumanName;
class PlayerController;

class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> ins;

    engine::TemplatePtr fx_firework;
    engine::TemplatePtr fx_SnowBreak;
    bool isGamePlaying = false;
    std::shared_ptr<const HumanName> humanName;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::GameObject> mapParent;
    std::vector<engine::TemplatePtr> listMap;
    engine::Ref<engine::Component> mapGen;  // The course generator: a CourseMaker.
    int level = 0;
    int levelSave = 0;
    int idChar = 1;
    bool isSetupDone = false;

    void Setup();
    int GetIdChar();
    void StartGame();
    void SetEndGame(int id, CharacterBase* character);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Sequence ie_Start();
    void BuildCourse();
};

}  // namespace snowbridge
