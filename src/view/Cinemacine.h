#pragma once
// Cinemacine: the skin showcase behind the shop and the unlock screen, a small stage with one
// character model on it. The stage is built with a first model whose animator is `anim`; each SetSkin
// puts a new model in the old one's place, on the layer of the object that holds it.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class Cinemacine : public engine::SingletonComponent<Cinemacine> {
  public:
    engine::Ref<engine::Animator> anim;         // The model on show.
    engine::Ref<engine::GameObject> objFx;      // The celebration for a newly won skin.
    engine::Ref<engine::GameObject> objLayout;  // The stage; shown while a skin is on show.

    // The running stage the showcase model plays.
    static constexpr int kShowStage = 1;

    // Shows the stage with the model of `skinId`; an id the registry lacks leaves the old model and
    // the effect as they were.
    void SetSkin(int skinId, bool isShowFx);
    // Hides the stage; the model stays for the next SetSkin.
    void OnHide();
};

}  // namespace snowbridge
