#include "ui/GoldPayoff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "progress/DataManager.h"

namespace snowbridge {

namespace {
// Shares of the time to the payment: the "+N" pops up, hangs, flies; the counter then counts.
constexpr float kPopEnd = 0.15f;
constexpr float kFlyStart = 0.3f;
constexpr float kFlyEnd = 0.65f;

int Balance() {
    const DataManager* data = DataManager::Instance();
    return data ? data->playerData.coinCollected : 0;
}
}  // namespace

void GoldPayoff::OnEnable() {
    engine::Ref<GoldPayoff> self(this);
    listener_ = onPayoffComing.Add([self](int gold, float seconds) {
        if (GoldPayoff* p = self.get()) p->Play(gold, seconds);
    });
}

void GoldPayoff::OnDisable() {
    onPayoffComing.Remove(listener_);
    listener_ = 0;
}

void GoldPayoff::Play(int gold, float seconds) {
    from_ = Balance();
    amount_ = std::max(0, gold);
    // The saved gold stops at the top of its range; so does the count.
    to_ = static_cast<int>(
        std::min<long long>(static_cast<long long>(from_) + amount_, std::numeric_limits<int>::max()));
    seconds_ = std::max(seconds, 1e-3f);
    elapsed_ = 0.f;
    playing_ = true;
    if (engine::GameObject* c = counter.get()) c->SetActive(true);
    if (engine::Text* t = txtFlyer.get()) t->text = "+" + std::to_string(amount_);
    if (engine::RectTransform* f = flyer.get()) {
        f->gameObject().SetActive(true);
        start_ = flyFrom;
        const engine::RectTransform* c = coin.get();
        target_ = c ? start_ + (c->rect().center() - f->rect().center()) : start_;
    }
    Show(0.f);
}

void GoldPayoff::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::deltaTime();
    Show(elapsed_);
}

void GoldPayoff::Show(float elapsed) {
    const float u = std::clamp(elapsed / seconds_, 0.f, 1.f);
    // The count runs from the landing of the "+N" to the payment; once paid, the balance itself shows.
    const float count = std::clamp((u - kFlyEnd) / (1.f - kFlyEnd), 0.f, 1.f);
    shown_ = static_cast<int>(from_ +
                              static_cast<long long>(std::floor(static_cast<double>(to_ - from_) * count)));
    // Once the payment is in, the counter says what the player has.
    if (u >= kFlyEnd && Balance() >= to_) shown_ = to_;
    if (engine::Text* t = txtGold.get()) {
        t->text = std::to_string(shown_);
        // The number beats while it counts.
        const float beat =
            count > 0.f && count < 1.f ? 0.12f * std::abs(std::sin(count * 3.14159265f * 4.f)) : 0.f;
        t->fontSize = counterFont * (1.f + beat);
    }
    engine::RectTransform* f = flyer.get();
    if (!f) return;
    if (u >= kFlyEnd) {
        f->gameObject().SetActive(false);
        if (u >= 1.f) playing_ = false;
        return;
    }
    float size = 1.f;
    if (u < kPopEnd) {
        const float p = u / kPopEnd;
        size = p < 0.7f ? 0.2f + 1.05f * p / 0.7f : 1.25f - 0.25f * (p - 0.7f) / 0.3f;
    }
    const float fly = std::clamp((u - kFlyStart) / (kFlyEnd - kFlyStart), 0.f, 1.f);
    const float eased = fly * fly * (3.f - 2.f * fly);
    if (fly > 0.f) size = 1.f - 0.45f * eased;
    f->anchoredPosition = start_ + (target_ - start_) * eased;
    if (engine::Text* t = txtFlyer.get()) t->fontSize = flyerFont * size;
}

}  // namespace snowbridge
