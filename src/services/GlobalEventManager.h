#pragma once
// GlobalEventManager: session start and end hooks. Nothing in the game subscribes yet.
#include <any>
#include <functional>

#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class GlobalEventManager : public engine::SingletonComponent<GlobalEventManager> {
  public:
    std::function<void(const std::any&, const std::any&)> GlobalEvent;
    std::function<void()> UpdateProperties;

    // GlobalEvent with this object's name and nothing, when set.
    void OnSessionStart();
    void OnSessionEnd();
    void OnUpdateProperties();

  protected:
    void Start() override { OnSessionStart(); }
    void OnDestroy() override;
};

}  // namespace snowbridge
