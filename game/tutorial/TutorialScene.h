#pragma once

namespace engine {
class Scene;
}  // namespace engine

/// The scene the tutorial draws over: the fishing scene's screen scene while it is installed, else the
/// running scene (null when there is none); borrowed.
engine::Scene* getTutorialScene();
