/*
 * Passes the session hooks on to two optional callbacks, skipping an unset one.
 */
#include "services/GlobalEventManager.h"

namespace snowbridge {

void GlobalEventManager::OnSessionStart() {
    if (GlobalEvent) GlobalEvent(gameObject().name(), std::any());
}

void GlobalEventManager::OnSessionEnd() {
    if (GlobalEvent) GlobalEvent(gameObject().name(), std::any());
}

void GlobalEventManager::OnUpdateProperties() {
    if (UpdateProperties) UpdateProperties();
}

// The hooks run before GlobalEvent is cleared, so its subscriber still hears the session end.
void GlobalEventManager::OnDestroy() {
    OnUpdateProperties();
    OnSessionEnd();
    GlobalEvent = nullptr;
}

}  // namespace snowbridge
