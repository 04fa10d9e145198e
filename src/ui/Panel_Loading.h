#pragma once
// Panel_Loading: what the player sees while the app starts. The bar fills in about two seconds while
// the saved data is read and the game scene loads in the background; the caption's dots run; while the
// device is offline the loading holds at 89 percent with the no-network panel shown. Kept across scene
// loads, so it can finish after the game scene has replaced the first scene.
//
// The bar moves on a schedule of 0.02 s steps counted from its start, not from the frame each step was
// noticed in: at 60 frames a second a frame covers almost one step, and waiting a whole frame past each
// one would stretch two seconds of loading to three.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/SingletonComponent.h"

namespace engine {
struct AsyncOperation;
}

namespace snowbridge {

class Panel_Loading : public engine::SingletonComponent<Panel_Loading> {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr float kCaptionStep = 0.5f;

    engine::Ref<engine::Text> txtLoading;
    engine::Ref<engine::Image> imgFill;
    // False while loading; true once the home screen is shown. Ad pacing counts no time before it.
    bool isLoadingDone = false;

    Panel_Loading() { isDontDestroy = true; }

    // Starts the loading screen; called whenever the component is enabled.
    void OpenLoading();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Sequence ie_ShowText();
    engine::Sequence ie_Loading();
    void StartLoadingMain();
    void SetFill(float amount);
    // Runs in the middle of the fade that reveals the home screen.
    void FinishLoading();

    std::shared_ptr<engine::AsyncOperation> _loadMain;
};

}  // namespace snowbridge
