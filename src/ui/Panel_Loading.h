#pragma once
// Panel_Loading: what the player sees while the app starts. The bar fills in about two seconds while
// the saved data is read and the game scene loads in the background; the caption's dots run; while the
// device is offline the loading holds at 89 percent with the no-network panel shown. Kept across scene
// loads, so it can finish after the game scene has replaced the first scene.
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class Panel_Loading : public engine::SingletonComponent<Panel_Loading> {
public:
    engine::Ref<engine::Text> txtLoading;
    engine::Ref<engine::Image> imgFill;
    // False while loading; true once the home screen is shown. Ad pacing counts no time before it.
    bool isLoadingDone = false;

    Panel_Loading() { isDontDestroy = true; }

    void OpenLoading();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Sequence ie_ShowText();
    engine::Sequence ie_Loading();
};

}  // namespace snowbridge
