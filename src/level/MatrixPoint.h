#pragma once
#include "engine/core/Component.h"

namespace snowbridge {

// A marker with no behaviour.
class MatrixPoint : public engine::Component {};

}  // namespace snowbridge
