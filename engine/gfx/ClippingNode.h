#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil node draws (or only where it does not, when inverted). With
/// an alpha threshold below 1 only the stencil's pixels whose alpha is above the threshold count, so a
/// picture's shape clips; at 1 (the default) every drawn triangle counts. The stencil is drawn in the
/// clipping node's space and is never shown itself; it enters and leaves the stage with the clipping node.
class ClippingNode : public Node {
  public:
    /// A clipping node without a stencil (it shows its children unclipped until one is set).
    static RefPtr<ClippingNode> create();
    /// A clipping node with `stencil` (which it holds).
    static RefPtr<ClippingNode> create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    /// The node whose drawing forms the mask; borrowed. May be null.
    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    /// Alpha (0..1) a stencil pixel must exceed to count as inside.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    /// When true the children show outside the stencil instead of inside.
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

  protected:
    ClippingNode() = default;
    friend struct Creator;

  private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace engine
