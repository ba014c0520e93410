#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a drawn tree: the director runs one scene at a time. A scene is as large as the window
/// (in points) and its position is its lower-left corner.
class Scene : public Node {
  public:
    /// An empty scene of the director's window size.
    static RefPtr<Scene> create();
    bool init() override;

  protected:
    Scene() = default;
    friend struct Creator;
};

}  // namespace engine
