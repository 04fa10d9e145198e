#pragma once

namespace snowbridge {

// What the touch handler calls on a pressable scene object.
class IElement {
  public:
    virtual ~IElement() = default;
    virtual void Press() = 0;
};

}  // namespace snowbridge
