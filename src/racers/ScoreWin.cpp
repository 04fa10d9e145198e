/*
 * Overwrites the shared score when a tagged collider with a SnowBall enters, so the latest zone
 * counts, not the highest.
 */
#include "racers/ScoreWin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "racers/SnowBall.h"

namespace snowbridge {

void ScoreWin::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("SnowBall") && other.GetComponent<SnowBall>()) score = curScore;
}

}  // namespace snowbridge
