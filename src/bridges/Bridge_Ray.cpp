#include "bridges/Bridge_Ray.h"

#include "bridges/RideColors.h"

namespace snowbridge {

void Bridge_Ray::SetupColor(engine::MaterialPtr /*mat*/, int id) { ShowOnlyVariant(meshColor, id); }

}  // namespace snowbridge
