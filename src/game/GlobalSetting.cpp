/*
 * Sets up the app-wide settings as the object wakes: device kept awake, ad switch read from the
 * saved preferences.
 */
#include "game/GlobalSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"

namespace snowbridge {

void GlobalSetting::Awake() {
    if (engine::FindObjectsOfType<GlobalSetting>().size() > 1) {
        engine::Destroy(gameObject());
        // Leaving here keeps a surplus copy from replacing `instance`.
        return;
    }
    engine::Engine::Current().device().setNeverSleep(true);
    canShowAds = engine::PlayerPrefs::GetInt(Const::SHOW_AD, 1) == 1;
    engine::DontDestroyOnLoad(gameObject());
    instance = engine::Ref<GlobalSetting>(this);
}

}  // namespace snowbridge
