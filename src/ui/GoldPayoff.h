#pragma once
// GoldPayoff: what the player sees of the gold a won finish pays. When the ball stops, a "+N" pops up
// over it, flies to a gold counter and the counter counts up from the balance before, landing on the
// new balance as the payment is made; nothing here adds gold. Hidden until then; the reload after the
// finish puts it away with the scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Event.h"
#include "racers/ScoreWin.h"

namespace snowbridge {

class GoldPayoff : public engine::Component {
  public:
    engine::Ref<engine::GameObject> counter;   // The gold pill.
    engine::Ref<engine::RectTransform> coin;   // Where the "+N" lands.
    engine::Ref<engine::Text> txtGold;         // The counter's number.
    engine::Ref<engine::RectTransform> flyer;  // The "+N"; a child of this object's full-size panel.
    engine::Ref<engine::Text> txtFlyer;
    engine::Vec2 flyFrom{0.f};  // The "+N"'s first place, over the ball.
    float flyerFont = 120.f;
    float counterFont = 58.f;

    // The finish's event (ScoreWin::onPayoffComing): the gold it will pay and the seconds until it does.
    static inline engine::Event<int, float>& onPayoffComing = ScoreWin::onPayoffComing;

    // Plays the payoff of `gold` over `seconds`, counting up from the balance now.
    void Play(int gold, float seconds);
    // The number on the counter.
    int shown() const { return shown_; }
    bool playing() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Show(float elapsed);

    engine::Event<int, float>::Handle listener_ = 0;
    int from_ = 0;
    int amount_ = 0;
    int to_ = 0;
    int shown_ = 0;
    float seconds_ = 1.f;
    float elapsed_ = 0.f;
    bool playing_ = false;
    engine::Vec2 start_{0.f};
    engine::Vec2 target_{0.f};
};

}  // namespace snowbridge
