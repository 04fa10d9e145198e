/*
 * Settles a finished race along two paths that meet in ResetGame. A loss runs as a chain of
 * callbacks: camera flight, the winner's cheer and title, an ad request, then a two-second timer
 * that reloads with the level unchanged. A win raises and stores the level first, then either
 * reloads directly or gives the reload to the skin offer as its callback. SwitchHome does the
 * reload itself, inside the fade when there is a switcher.
 */
#include "ui/PanelEndGame.h"

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "game/Const.h"
#include "game/GameHelper.h"
#include "game/GameManager.h"
#include "i18n/GameLanguage.h"
#include "progress/DataManager.h"
#include "progress/StoredLimits.h"
#include "racers/CharacterBase.h"
#include "services/ADSShowManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_UnlockSkin.h"
#include "ui/SwitchScene.h"

namespace snowbridge {

void PanelEndGame::AskForInterstitial() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads || ads->isSpamAds) return;
    // The timed mode counts again from the end of a level.
    if (ADSShowManager* timed = ADSShowManager::Instance()) timed->_countTime = 0.f;
    ads->ShowInterstitial(nullptr, false);
}

void PanelEndGame::Setup(int idWin, CharacterBase* character) {
    GameManager* gm = GameManager::ins.get();
    if (!gm) return;
    if (idWin != 0) {
        // The player lost: fly the camera to the winner, let it cheer, then replay the same level.
        gm->isGamePlaying = false;
        // The flight and the timer end long after Setup has returned, so the callbacks hold
        // handles and ask each one again before use.
        engine::Ref<CharacterBase> winner(character);
        engine::Ref<GameManager> host(gm);
        engine::Ref<PanelEndGame> self(this);
        auto afterFlight = [winner, host, self] {
            if (CharacterBase* w = winner.get()) {
                if (PanelEndGame* p = self.get()) p->ShowWinner(*w);
                w->SnowballPause();
                if (engine::Animator* a = w->anim.get()) {
                    a->transform().setRotation(engine::math::Euler(0.f, 180.f, 0.f));
                    a->SetInteger("stage", 11);
                }
            }
            if (PanelEndGame* p = self.get()) p->AskForInterstitial();
            if (GameManager* g = host.get())
                engine::Timer::Schedule(*g, 2.f, [self] {
                    if (PanelEndGame* p = self.get()) p->ResetGame();
                });
        };
        engine::Camera* cam = engine::Camera::main();
        if (cam && character && character->transCam) {
            // Freed from its parent first, so that the parent's own movement is not added to the
            // flight.
            cam->transform().SetParent(nullptr, true);
            engine::Tweens::DOMove(cam->transform(), character->transCam->transform().position(), 1.5f)
                .OnComplete(afterFlight);
        } else {
            // With no camera or no viewpoint on the winner, the chain starts at its second link,
            // so the cheer and the reload still follow.
            afterFlight();
        }
        return;
    }
    if (FirebaseManager* fb = FirebaseManager::Instance.get())
        fb->LogEvent("win_level_" + GameHelper::ConvetIndex(gm->level + 1), "", 0);
    // The last level is won again and again rather than wrapping round.
    gm->level = StoredLimits::ClampLevel(static_cast<long long>(gm->level) + 1);
    // Stored before the offer and the reload, so the new level is kept even if the game closes
    // while the offer is open.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::LEVEL, gm->level);
    // After every other win a skin still missing is offered; the reload waits until the offer closes.
    const DataManager* data = DataManager::Instance();
    CanvasManager* cm = CanvasManager::ins.get();
    Panel_UnlockSkin* unlock = cm ? cm->panelUnlockSkin.get() : nullptr;
    // The level tested is the one after the win: winning level 0 makes it 1 and brings the offer,
    // winning level 1 makes it 2 and goes straight to the reload.
    if (gm->level % 2 == 1 && data && !data->playerData.CheckCollectAllSkin() && unlock) {
        engine::Ref<PanelEndGame> self(this);
        unlock->OnShow(
            [self] {
                if (PanelEndGame* p = self.get()) p->ResetGame();
            },
            data->playerData.GetSkinNotCollected());
    } else {
        ResetGame();
    }
    // Reached on both win branches, so the request goes out while the offer is opening or the
    // switch home is under way, without waiting for either.
    AskForInterstitial();
}

void PanelEndGame::ShowWinner(const CharacterBase& winner) {
    engine::Text* title = txtTitle.get();
    const engine::Text* name = winner.txtName.get();
    if (!title || !name) return;
    std::string line = GameLanguage::Get("end_winner");
    static constexpr std::string_view kName = "{name}";
    // Only the first placeholder is filled in; a translation without one is shown as it is.
    if (const std::size_t at = line.find(kName); at != std::string::npos)
        line.replace(at, kName.size(), name->text);
    title->text = line;
    title->gameObject().SetActive(true);
}

void PanelEndGame::ResetGame() {
    SwitchHome();
}

void PanelEndGame::SwitchHome() {
    // Captures nothing: the step may run later, inside the fade, so it finds the panels through
    // the canvas manager once the load has been called.
    auto step = [] {
        engine::Engine::Current().scenes().LoadScene("Main");
        if (CanvasManager* cm = CanvasManager::ins.get()) {
            if (engine::GameObject* home = cm->panelHome.get()) home->SetActive(true);
            if (PanelEndGame* end = cm->panelEndGame.get()) end->gameObject().SetActive(false);
        }
    };
    if (SwitchScene* fade = SwitchScene::Instance())
        fade->LoadScene(step);
    else
        step();
}

}  // namespace snowbridge
