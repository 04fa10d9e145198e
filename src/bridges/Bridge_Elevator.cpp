#include "bridges/Bridge_Elevator.h"

#include "bridges/RideColors.h"

namespace snowbridge {

void Bridge_Elevator::OnEnable() {
    if (engine::GameObject* d = Door1.get()) d->SetActive(false);
}

void Bridge_Elevator::SetupColor(engine::MaterialPtr /*mat*/, int id) { ShowOnlyVariant(meshColor, id); }

}  // namespace snowbridge
