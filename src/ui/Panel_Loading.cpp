#include "ui/Panel_Loading.h"

namespace snowbridge {

void Panel_Loading::Awake() { SingletonComponent<Panel_Loading>::Awake(); }

void Panel_Loading::OnEnable() {
    isLoadingDone = false;
    OpenLoading();
}

void Panel_Loading::OpenLoading() {}

engine::Sequence Panel_Loading::ie_ShowText() { co_return; }

engine::Sequence Panel_Loading::ie_Loading() { co_return; }

}  // namespace snowbridge
