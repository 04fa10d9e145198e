#include "racers/CharacterBase.h"

namespace snowbridge {

// The racer work fills these in; until then a racer does nothing when called.
void CharacterBase::GetHit(engine::Transform& /*target*/, bool /*isSound*/) {}
void CharacterBase::SetStage(int /*stage*/) {}
void CharacterBase::EndGame() {}
void CharacterBase::ResetMove() {}
void CharacterBase::SnowBallBreak() {}
bool CharacterBase::DegSizeSnowBall(float /*size*/) { return false; }
float CharacterBase::GetSnowSize() const { return objSnow ? objSnow->transform().localScale().x / maxScale : 0.f; }
void CharacterBase::SetDefaultSnowSize(int sizeBase) {
    _timeRun = static_cast<float>(sizeBase);
    ScaleBall();
}
void CharacterBase::ScaleBall() {}
engine::Sequence CharacterBase::ie_ScaleBall() { co_return; }
void CharacterBase::SnowBallBonce() {}
void CharacterBase::SnowballPause() {}
bool CharacterBase::CheckPlayerBehind() const { return false; }
void CharacterBase::OnKick() {}
engine::Sequence CharacterBase::ie_EndGame_0() { co_return; }
engine::Sequence CharacterBase::ie_EndGame() { co_return; }
engine::Sequence CharacterBase::ie_GetScoreSnow() { co_return; }
void CharacterBase::LateUpdate() {}

}  // namespace snowbridge
