/*
 * Answers whether developer mode is on by joining two independent switches, a flag in memory and a
 * number in the preference store; either one is enough.
 */
#include "devtools/DeveloperMode.h"

#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"

namespace snowbridge {

namespace {
bool forRun = false;
}

bool DeveloperMode::IsOn() {
    return forRun || Stored();
}

bool DeveloperMode::Stored() {
    return engine::PlayerPrefs::GetInt(PlayerPrefKeys::DEV_MODE, 0) == 1;
}

bool DeveloperMode::ToggleStored() {
    // Off is stored as no key at all, which Stored reads back as the default 0.
    const bool on = !Stored();
    if (on)
        engine::PlayerPrefs::SetInt(PlayerPrefKeys::DEV_MODE, 1);
    else
        engine::PlayerPrefs::DeleteKey(PlayerPrefKeys::DEV_MODE);
    return on;
}

void DeveloperMode::SetForRun(bool on) {
    forRun = on;
}

bool DeveloperMode::ForRun() {
    return forRun;
}

}  // namespace snowbridge
