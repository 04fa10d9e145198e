/*
 * Gives five of the layer numbers their names in the engine's layer table; kLayerWater is left
 * unnamed here.
 */
#include "content/ContentLayers.h"

#include "engine/core/Layers.h"

namespace snowbridge::content {

void DefineLayers() {
    engine::Layers::Define(kLayerGround, "Ground");
    engine::Layers::Define(kLayerLand, "Land");
    engine::Layers::Define(kLayerRacer, "Racer");
    engine::Layers::Define(kLayerShowcase, "Showcase");
    engine::Layers::Define(kLayerElement, "Element");
}

}  // namespace snowbridge::content
