#include "bridges/Bridge_IceLand.h"

#include "bridges/RideColors.h"

namespace snowbridge {

void Bridge_IceLand::SetupColor(engine::MaterialPtr /*mat*/, int id) { ShowOnlyVariant(meshColor, id); }

}  // namespace snowbridge
