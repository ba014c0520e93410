#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour. The colour's alpha is the layer's opacity, so fades act on it; the fill
/// is drawn with the displayed colour and opacity (cascades included), blended by alpha.
class LayerColor : public Layer {
  public:
    /// A window-sized layer of `color`.
    static RefPtr<LayerColor> create(Color4B color);
    /// A layer of `color` and the given size in points.
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool init() override;
    virtual bool init(Color4B color);
    virtual bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;

  protected:
    LayerColor() = default;
    friend struct Creator;
};

}  // namespace engine
