#pragma once

#include <array>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/fishing/Vector.h"
#include "game/fishing/WaterSplashAngling.h"

/// The splash of a fighting fish at the float: six frames "vsplesk_0.png" ... "vsplesk_5.png" of 0.08,
/// 0.10, ... 0.18 s (0.78 s in all), mirrored on every other splash, each with one of the three splash
/// sounds in turn. A splash asked for while one runs is ignored. The sheet "vsplesk/vsplesk_list.plist"
/// is loaded by the scene.
class LayerWaterSplash : public engine::Layer, public WaterSplashAngling {
  public:
    /// Number of splash frames.
    static constexpr int kFrames = 6;
    /// Seconds of the first frame; each later frame lasts 0.02 s longer.
    static constexpr float kFirstFrameTime = 0.08f;

    /// The splash layer, idle.
    static engine::RefPtr<LayerWaterSplash> create();

    /// Starts a splash at `point` (pixels, x from the window's vertical centre line, y from its bottom) of
    /// relative size `size` (the pictures' scale); ignored while a splash runs.
    void splash(const _vector2& point, float size) override;
    /// Advances the running splash.
    void update(float dt) override;

    /// The frame shown, -1 while idle.
    int getSplashFrame() const { return splashFrame_; }
    /// Seconds left for the frame shown.
    float getSplashTimer() const { return splashTimer_; }
    /// Where the running (or last) splash is drawn, in the layer's pixels.
    const engine::Vec2& getSplashPoint() const { return splashPoint_; }
    /// Splash frame i (0..5); borrowed.
    engine::Sprite* getFramePicture(int i) const;

    /// Whether the next splash is mirrored, and which of the three sounds it plays; they take turns for as
    /// long as the layer lives.
    bool getSplashFlip() const { return splashFlip_; }
    int getSplashSound() const { return splashSound_; }

  protected:
    LayerWaterSplash() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    std::array<engine::RefPtr<engine::Sprite>, kFrames> splashFrames_;
    engine::Vec2 splashPoint_;
    int splashFrame_ = -1;
    float splashTimer_ = 0.0f;

    bool splashFlip_ = false;
    int splashSound_ = 0;
};
