/*
 * Polls the stick late in each frame and mirrors it in two widgets, hiding them unless it is held
 * by the player during a race.
 */
#include "view/JoystickView.h"

#include "game/GameManager.h"

namespace snowbridge {

bool JoystickView::showing() const {
    const engine::GameObject* s = stick.get();
    return s && s->activeSelf();
}

void JoystickView::LateUpdate() {
    engine::GameObject* s = stick.get();
    if (!s) return;
    const engine::Joystick* j = joystick.get();
    const GameManager* game = GameManager::ins.get();
    const bool show =
        j && j->isActiveAndEnabled() && !j->isFed() && j->isHeld() && game && game->isGamePlaying;
    if (s->activeSelf() != show) s->SetActive(show);
    if (!show) return;
    const engine::Canvas* c = canvas.get();
    const float scale = c ? c->scaleFactor() : 1.f;
    const engine::Vec2 centre = j->center() / scale;
    const float reach = j->radius / scale;
    // With a scale factor of 2 and a radius of 100 pixels, reach is 50: the base is 100 units wide
    // and the knob 42.
    if (engine::RectTransform* b = base.get()) b->Place(engine::Vec2{0.f}, engine::Vec2{2.f * reach}, centre);
    if (engine::RectTransform* k = knob.get())
        k->Place(engine::Vec2{0.f}, engine::Vec2{2.f * reach * knobShare}, centre + j->Direction() * reach);
}

}  // namespace snowbridge
