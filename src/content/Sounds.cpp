#include "content/Sounds.h"

namespace snowbridge::content {

Sounds Sounds::Make() { return {}; }

}  // namespace snowbridge::content
