#pragma once
// StorageNotice: a line across the top of the screen, over everything, for as long as the game runs
// with saving off (the save file cannot be read, or another running game holds the data folder). It
// shows nothing when progress is saved.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace snowbridge {

class StorageNotice : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bar;  // Shown only while saving is off.
    engine::Ref<engine::Text> label;

    // The English text of each reason (empty when saving is on); on screen it follows the language
    // table's "storage_readonly" (UnreadableFile) and "storage_locked" (HeldElsewhere).
    static std::string TextFor(engine::PrefsStore::SavingOff why);

    // A canvas of its own among the long-lived objects, with the notice on it.
    static StorageNotice& Build(engine::Scene& scene);

  protected:
    void Start() override;
};

}  // namespace snowbridge
