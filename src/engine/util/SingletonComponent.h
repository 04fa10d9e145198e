#pragma once
// SingletonComponent<T>: base of components that keep their one instance in a static slot.
//
//   class DataManager : public SingletonComponent<DataManager> { ... };
//   DataManager::Instance()   // the instance, or nullptr when none is alive
//
// In Awake (derived classes that override Awake call SingletonComponent<T>::Awake() first): with
// preInstantiate set the component stores itself in the slot; with isDontDestroy set its object is kept
// across scene loads. The slot is a checked handle, so a destroyed instance reads as nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
class SingletonComponent : public Component {
  public:
    static inline Ref<T> instance;

    // Editor switches.
    bool preInstantiate = true;
    bool isDontDestroy = false;

    static T* Instance() { return instance.get(); }
    static bool Exists() { return instance.get() != nullptr; }

  protected:
    void Awake() override {
        if (preInstantiate) instance = Ref<T>(static_cast<T*>(this));
        if (isDontDestroy) DontDestroyOnLoad(gameObject());
    }
};

}  // namespace engine
