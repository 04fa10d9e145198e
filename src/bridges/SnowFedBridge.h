#pragma once
// SnowFedBridge: the family of bridges whose land is built from the owner's snowball.
//
// The land grows from the near island while the owner is inside the bridge's trigger volume: every
// frame it is wanted up to a little ahead of the snowball, and every bit of length is paid for with
// snowball size at maxEnergy for the whole gap. It never shrinks. Leaving by the far side hands the
// racer on to stepNext and shuts the bridge; leaving any other way keeps what was built. Racers of
// other lanes are ignored. `TMaxSize` is the type of the measured gap: a float holds the distance
// from the land to the end marker, a vector the whole offset, of which only z counts.
#include "bridges/SnowFedRules.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level/Bridge.h"
#include "racers/CharacterBase.h"

namespace engine {
class Collider;
}

namespace snowbridge {

template <class TMaxSize>
class SnowFedBridge : public Bridge {
  public:
    float curScale = 0.f;  // Length built so far: the land's local z scale.
    bool _isTrigger = false;
    engine::Ref<engine::GameObject> snowBall;
    engine::Vec3 _tmpSize{0.f};
    TMaxSize _maxSize{};
    float _tmpScale = 0.f;
    engine::Vec3 _sizeScale{1.f, 1.f, 0.f};
    engine::Ref<CharacterBase> _characterConnect;
    float ratioConvert = 0.f;  // Snow cost of one unit of length.

  protected:
    explicit SnowFedBridge(SnowFedRules rules) : rules_(rules) {}

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Runs every frame the owner is being fed, after the feeding, whether or not the land grew.
    virtual void AfterFeeding() {}

  private:
    // The full length of the gap along the direction it is measured in.
    float Gap() const;
    void Feed(CharacterBase& racer);
    // The racer behind a collider, when it is one and it owns this bridge.
    CharacterBase* Owner(engine::Collider& other) const;
    void Cross(CharacterBase& racer);

    SnowFedRules rules_;
};

extern template class SnowFedBridge<float>;
extern template class SnowFedBridge<engine::Vec3>;

}  // namespace snowbridge
