#pragma once
// PopupManager: owns the popup canvas, the stack of open popups (back = front-most), the queue of
// popups waiting for their turn and the translucent overlay drawn just below the top popup.
//
// It comes into being the first time something asks for Instance(): the template "PopupManager" of
// the resource folder is instantiated, named "[PopupManager]" and kept across scene loads. The popups
// are children of `parent`, beside the overlay; their child positions are their drawing order.
// While a popup shows, the global settings' popup flag is up, so touch input ends under it.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/util/Event.h"
#include "ui/popups/PopupPrefab.h"

namespace snowbridge::PopupSystem {

class BasePopup;

class PopupManager : public engine::Component {
  public:
    static constexpr const char* kResourceName = "PopupManager";
    using PopupEvent = engine::Event<BasePopup&>;

    PopupEvent EvtPopupOpen;
    PopupEvent EvtPopupClose;
    engine::Ref<engine::Canvas> canvas;
    bool usingDefaultTransparent = true;
    std::vector<PopupPrefab> prefabs;
    engine::Ref<engine::Image> transparent;
    engine::Ref<engine::GameObject> mTransparentTrans;  // The overlay's object, for its transform.
    std::vector<engine::Ref<BasePopup>> popupStacks;
    engine::Ref<engine::GameObject> parent;
    int defaultSortingOrder = 0;
    static inline engine::Ref<PopupManager> mInstance;
    std::deque<engine::Ref<BasePopup>> popupQueue;
    bool hasPopupShowing = false;

    // The manager, made from the resource folder when there is none; nullptr (logged) when the folder
    // has no manager template.
    static PopupManager* Instance();
    static PopupManager* Preload() { return Instance(); }

    template <class T>
    static T* CreateNewInstance() {
        PopupManager* m = Instance();
        return m ? m->CheckInstancePopupPrebab<T>() : nullptr;
    }
    // A fresh copy of the first template of kind T under `parent`; nullptr (logged) when there is none.
    template <class T>
    T* CheckInstancePopupPrebab() {
        for (const PopupPrefab& p : prefabs)
            if (p.tpl && p.kind == typeid(T)) return InstantiatePopup(*p.tpl)->GetComponent<T>();
        NoTemplateOf(typeid(T).name());
        return nullptr;
    }
    template <class T, class V>
    static bool IsOfType(const V* value) {
        return dynamic_cast<const T*>(value) != nullptr;
    }
    template <class T>
    static T* LoadResource(const std::string& name) {
        engine::GameObject* obj = LoadResourceObject(name);
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    // Puts the overlay just under `topPopup` (active) or under the last child left (inactive).
    void ChangeTransparentOrder(engine::GameObject* topPopup, bool active);
    bool SequenceHidePopup();
    void CloseAllPopup();
    void SetSortingOrder(int order);
    void ResetOrder();
    void OderPopup(BasePopup& popup);
    void OnPopupOpen(BasePopup& popup);
    void OnPopupClose(BasePopup& popup);
    void HandlePopupClose(BasePopup& popup);

    // The stack's top popup that is still alive, or nullptr.
    BasePopup* Top() const;
    bool StackContains(const BasePopup& popup) const;
    // Runs `task` after `seconds` of real time, on the manager's own timed sequences, so a popup may
    // destroy itself from the task.
    void AfterRealtime(float seconds, std::function<void()> task);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static engine::GameObject* LoadResourceObject(const std::string& name);
    engine::GameObject* InstantiatePopup(const engine::Template& tpl);
    static void NoTemplateOf(const char* kind);
    void SetShowing(bool showing);
    engine::Sequence ie_After(float seconds, std::function<void()> task);

    PopupEvent::Handle closeHandle_ = 0;
};

}  // namespace snowbridge::PopupSystem
