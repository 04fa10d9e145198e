#pragma once
// Anything with an alpha that a fade tween can drive (a canvas group, an image, a material tint).
// Implemented by components: a fade holds its target by the component's checked handle and dies with
// it.
namespace engine {

class Fadeable {
  public:
    virtual ~Fadeable() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

}  // namespace engine
