#pragma once
// PopupPrefab: one entry of the popup manager's templates, with the kind of popup its root carries, so
// the manager can pick the first template of a kind without building any.
#include <typeindex>
#include <typeinfo>

#include "engine/core/Template.h"

namespace snowbridge::PopupSystem {

struct PopupPrefab {
    engine::TemplatePtr tpl;
    std::type_index kind = typeid(void);

    template <class T>
    static PopupPrefab Of(engine::TemplatePtr tpl) {
        return {std::move(tpl), typeid(T)};
    }
};

}  // namespace snowbridge::PopupSystem
