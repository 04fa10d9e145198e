#pragma once
// Component: a piece of behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
//   Awake()        once, when the component exists and its object is active in the hierarchy for the
//                  first time (at once for an active object; for a template, after the whole tree
//                  has been built so that every field the template sets is in place).
//   OnEnable()     each time it becomes enabled and active (right after Awake the first time).
//   Start()        once, at the beginning of the first frame after it was first enabled; objects
//                  created during a frame start on the next one.
//   FixedUpdate()  every fixed step of 0.02 s game time (none while the time scale is 0).
//   OnTriggerEnter/OnTriggerExit(other)  after the fixed step's physics, once per pair contact.
//   Update()       every frame.
//   LateUpdate()   every frame, after timed sequences and tweens have run.
//   OnDisable()    each time it stops being enabled and active (also right before OnDestroy).
//   OnDestroy()    once, when destroyed, if Awake ran.
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit  when the device says so.
// Only components that are enabled, on objects active in the hierarchy, and started receive the
// per-frame and per-step calls. Deactivating the object stops the component's timed sequences;
// disabling only the component does not.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Starts a timed sequence owned by this component: it runs at once up to its first wait and then
    // from the scheduler. Refused (logged, empty handle) when the object is not active.
    SequenceRef StartCoroutine(Sequence sequence);
    void StopCoroutine(const SequenceRef& run);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the component has none of its own, so the frame loop stops calling it.
    virtual void FixedUpdate() { NoteUnused(kFixedUpdateBit); }
    virtual void Update() { NoteUnused(kUpdateBit); }
    virtual void LateUpdate() { NoteUnused(kLateUpdateBit); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Raised by an animator clip event on this object.
    virtual void OnAnimationEvent(std::string_view /*name*/) {}
    // True for a component that only changes how things look (posing, effects, trails, shadows) and that
    // nothing in play reads back. When nothing draws the run, the engine never makes its per-frame calls
    // (FixedUpdate, Update, LateUpdate); its other calls still come. Asked once, when it is added.
    virtual bool viewOnly() const { return false; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend void Destroy(Component&);
    friend class ComponentRegistry;
    friend class Scheduler;

    static constexpr std::uint8_t kUpdateBit = 1, kLateUpdateBit = 2, kFixedUpdateBit = 4;
    // The component lacks that per-frame call: the registry stops making it.
    void NoteUnused(std::uint8_t bit);

    GameObject* owner_ = nullptr;
    std::uint8_t unused_ = 0;  // Per-frame calls the component turned out not to have.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable.
    bool destroying_ = false;
    bool startedSequences_ = false;  // Some timed sequence was ever started for it: stopping them looks.
    int registryIndex_ = -1;
    int listIndex_[3] = {-1, -1, -1};  // Place in the registry's update, late-update and fixed-update lists.
};

}  // namespace engine

// Component::GetComponent needs the whole GameObject; bring it along for everyone who uses components.
#include "engine/core/GameObject.h"
