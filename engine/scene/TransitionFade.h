#pragma once

#include "engine/math/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

/// Fades to a colour and back: over the first half of `duration` a layer of `color` fades in over the
/// leaving scene; then the entering scene is shown under it and the layer fades out over the second half.
/// When the duration has elapsed the entering scene runs alone and gets onEnterTransitionDidFinish.
class TransitionFade : public TransitionScene {
  public:
    /// A fade of `duration` seconds into `scene` through `color` (black by default); null when `scene` is.
    static RefPtr<TransitionFade> create(float duration, RefPtr<Scene> scene, Color3B color = Color3B::BLACK);
    bool init(float duration, RefPtr<Scene> scene, Color3B color);

  protected:
    TransitionFade() = default;
    friend struct Creator;
    void startTransition() override;

  private:
    Color3B color_;
    RefPtr<LayerColor> curtain_;
};

}  // namespace engine
