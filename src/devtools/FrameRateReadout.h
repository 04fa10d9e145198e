#pragma once
// FrameRateReadout: in developer mode, the frames a second in small type in the screen's top right
// corner, above the header's controls, over every screen. It counts real frame time, so a paused or
// slowed game still shows how fast it draws; it is blank while developer mode is off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace snowbridge {

class FrameRateReadout : public engine::Component {
  public:
    engine::Ref<engine::GameObject> box;  // The pill and its text, shown in developer mode only.
    engine::Ref<engine::Text> label;

    // What the readout says for `frames` frames over `seconds` of real time.
    static std::string TextFor(int frames, double seconds);

    // A canvas of its own among the long-lived objects, with the readout on it.
    static FrameRateReadout& Build(engine::Scene& scene);

  protected:
    void Update() override;

  private:
    int frames_ = 0;
    double seconds_ = 0.0;
};

}  // namespace snowbridge
