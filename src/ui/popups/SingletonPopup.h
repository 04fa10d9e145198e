#pragma once
// SingletonPopup<T>: a popup kind with one copy at a time. Instance() finds the live one in the loaded
// scenes, or makes one from the manager's templates.
#include "engine/core/FindObjects.h"
#include "engine/core/Ref.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupManager.h"

namespace snowbridge::PopupSystem {

template <class T>
class SingletonPopup : public BasePopup {
  public:
    static inline engine::Ref<T> _instance;

    static T* Instance() {
        if (!_instance.get()) {
            if (auto all = engine::FindObjectsOfType<T>(true); !all.empty()) {
                _instance = engine::Ref<T>(all.front());
            } else if (PopupManager* m = PopupManager::Instance()) {
                if (T* made = m->CheckInstancePopupPrebab<T>()) _instance = engine::Ref<T>(made);
            }
        }
        return _instance.get();
    }

  protected:
    void Awake() override { BasePopup::Awake(); }
};

}  // namespace snowbridge::PopupSystem
