#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-window node for grouping the parts of a screen. Its position is its lower-left corner (the anchor
/// point is ignored for positioning; scale and rotation still turn around the centre).
class Layer : public Node {
  public:
    /// An empty layer of the director's window size.
    static RefPtr<Layer> create();
    bool init() override;

  protected:
    Layer() = default;
    friend struct Creator;
};

}  // namespace engine
