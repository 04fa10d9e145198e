#pragma once
// For every stage of the course, the bridge of every racer, in racer-id order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/CourseMaker.h"

namespace snowbridge {

class Bridge;

struct ConnectorRegister {
    std::vector<engine::Ref<Bridge>> listConnector;
};

class ConnectorManager : public engine::Component {
  public:
    static inline engine::Ref<ConnectorManager> ins;

    std::vector<ConnectorRegister> connectorStage;

    // The bridge of racer `id` leaving island `stage`, or nullptr.
    Bridge* GetConnector(int stage, int id) const;

  protected:
    void Awake() override {
        ins = engine::Ref<ConnectorManager>(this);
        CourseMaker::connectors = ins;
    }
};

}  // namespace snowbridge
