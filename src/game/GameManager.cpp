/*
 * Builds the course for the saved level and marks the start and end of a race. Start launches a
 * coroutine that builds the course, waits for the screens, the course and its bridge list to
 * register themselves, and only then sets isSetupDone and resets the racer ids. StartGame and
 * SetEndGame write the race's times and winner to RaceRecord and tell the screens.
 */
#include "game/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "game/CourseMaker.h"
#include "game/GameHelper.h"
#include "game/RaceRecord.h"
#include "game/RaceScreens.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace snowbridge {

void GameManager::Awake() {
    ins = engine::Ref<GameManager>(this);
    isSetupDone = false;
    // Read early as well, so that what wakes with the scene (the sky and water) sees this level.
    level = engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0);
}

void GameManager::Start() {
    StartCoroutine(ie_Start());
}

engine::Sequence GameManager::ie_Start() {
    level = engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0);
    const AdsManager* ads = AdsManager::Instance.get();
    // With no ads manager the course is built as usual; only its test map switch skips that, and
    // the wait below then needs a course from elsewhere.
    if (!ads || !ads->IS_TEST_MAP) BuildCourse();
    co_await engine::Until(
        [] { return RaceScreens::current && CourseMaker::current && CourseMaker::connectors; });
    isSetupDone = true;
    Setup();
}

void GameManager::BuildCourse() {
    // Levels count from 0, so the first five are hand-made and later ones are generated.
    if (level < 5) {
        if (listMap.empty()) {
            // Content always ships hand-made courses; without them there is nothing to race on.
            engine::Debug::LogError("GameManager: no hand-made course templates in listMap");
            return;
        }
        engine::GameObject* parent = mapParent.get();
        if (parent) {
            // The children are gathered as handles first, so destroying them does not disturb the
            // list being walked, and one that is already gone is skipped.
            std::vector<engine::Ref<engine::GameObject>> children;
            for (engine::Transform* c : parent->transform().children())
                children.emplace_back(c->gameObject());
            for (auto& c : children)
                if (c) engine::DestroyImmediate(*c);
        }
        // Templates repeat when there are fewer than five: with three, level 4 takes index 1.
        const engine::Template& tpl = *listMap[static_cast<std::size_t>(level) % listMap.size()];
        engine::GameObject& course = engine::Instantiate(tpl, parent ? &parent->transform() : nullptr);
        course.transform().setPosition({0.f, 0.f, 0.f});
        if (CourseMaker* map = course.GetComponent<CourseMaker>())
            map->GenMap();
        else
            engine::Debug::LogError("GameManager: course template '" + tpl.name() + "' has no MapManager");
    } else if (auto* gen = dynamic_cast<CourseMaker*>(mapGen.get())) {
        gen->AutoGenMap();
    } else {
        engine::Debug::LogError("GameManager: no course generator (mapGen) in the scene");
    }
}

void GameManager::Setup() {
    idChar = 1;
    isGamePlaying = false;
}

int GameManager::GetIdChar() {
    return idChar++;
}

void GameManager::StartGame() {
    // The saved level counts from 0 but the event from 1, so level 0 logs start_level_001.
    if (FirebaseManager* fb = FirebaseManager::Instance.get())
        fb->LogEvent("start_level_" + GameHelper::ConvetIndex(level + 1), "", 0);
    if (RaceScreens* screens = RaceScreens::Get()) screens->ShowRaceStarted();
    isGamePlaying = true;
    RaceRecord::Reset();
    // Set after Reset, so that the reset cannot overwrite it.
    RaceRecord::startedAt = engine::Engine::Current().clock().time;
}

void GameManager::SetEndGame(int id, CharacterBase* character) {
    // Winner and time are stored before the screens are told, so both are already there for
    // ShowRaceEnded.
    RaceRecord::winnerId = id;
    RaceRecord::endedAt = engine::Engine::Current().clock().time;
    if (RaceScreens* screens = RaceScreens::Get()) screens->ShowRaceEnded(id, character);
}

}  // namespace snowbridge
