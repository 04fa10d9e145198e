/*
 * Recurses through a transform tree as it stands at the call; objects attached later are not
 * touched.
 */
#include "content/ShowcaseLayer.h"

#include "engine/core/Transform.h"

namespace snowbridge::content {

void ShowcaseLayer::Apply(engine::GameObject& root, int layer) {
    if (root.layer() != layer) root.setLayer(layer);
    for (engine::Transform* child : root.transform().children()) Apply(child->gameObject(), layer);
}

}  // namespace snowbridge::content
