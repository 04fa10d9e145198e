#pragma once
// Button: calls its onClick listeners when clicked.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

  protected:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
