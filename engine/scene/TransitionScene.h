#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// A scene that plays between two others: it draws the leaving scene and the entering one, blocks input
/// while it plays, and hands over to the entering scene when it ends. The director runs it like a scene.
class TransitionScene : public Scene {
  public:
    /// Builds a transition of `duration` seconds into `inScene`.
    bool init(float duration, RefPtr<Scene> inScene);
    /// The scene being entered; borrowed.
    Scene* getInScene() const { return inScene_.get(); }
    /// The scene being left (null before the transition starts); borrowed.
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

  protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    /// Ends the transition: the entering scene becomes the running scene (call from the transition's
    /// own actions).
    void finish();
    /// Which of the two scenes is drawn; the leaving one at the start.
    void setShowInScene(bool showIn) { showInScene_ = showIn; }
    /// Starts the animation; called from onEnter after both scenes are set up.
    virtual void startTransition() = 0;

    float duration_ = 0.f;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;

  private:
    friend class Director;
    void setOutScene(RefPtr<Scene> outScene) { outScene_ = std::move(outScene); }
    bool showInScene_ = false;
    bool finished_ = false;
    bool handedOver_ = false;
    bool blockedInput_ = false;
};

}  // namespace engine
