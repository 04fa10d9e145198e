/*
 * Reads the current engine's device for the answer; an empty action skips the query.
 */
#include "services/NetworkFetching.h"

#include "engine/core/Engine.h"

namespace snowbridge {

void NetworkFetching::CheckInternetConnection(const std::function<void(bool)>& action) {
    if (action) action(engine::Engine::Current().device().isOnline());
}

}  // namespace snowbridge
