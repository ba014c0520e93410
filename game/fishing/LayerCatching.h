#pragma once

#include <numbers>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/fishing/IndicatorAngling.h"
#include "game/fishing/ReelAngling.h"
#include "game/fishing/ReelControl.h"
#include "game/input/TouchInterfaceOneByOne.h"
#include "game/tutorial/ReelHint.h"

/// The reel controls of the fight at the bottom of the window: the reel the player turns with a finger
/// (clockwise winds the line in), the tension needle on its scale around the reel, and the distance scale
/// at the right edge whose marker rises as the float comes closer. The touch listener
/// (setTouchListenerEnabled) starts off; the scene shows the layer and switches it on for the fight, and
/// brackets the fight with beginFight/endFight, which run the reel hint (turning arrows on a still reel, and
/// the reel key beside them while the player is on the keys).
class LayerCatching : public engine::Layer,
                      public IndicatorAngling,
                      public ReelAngling,
                      public TouchInterfaceOneByOne {
  public:
    /// Needle angle in degrees at tension indicator 1 (and -55 at -1).
    static constexpr float kNeedleDegrees = 55.0f;

    /// The reel controls, laid out for the window. Null when a picture cannot be made.
    static engine::RefPtr<LayerCatching> create();
    ~LayerCatching() override;

    /// Full opacity for the reel and the gauges (a finger is on the reel).
    void show();
    /// The reel dims again (the gauges stay).
    void hide();
    /// A fight starts: the reel hint watches the reel from now on.
    void beginFight();
    /// The fight is over: the hint goes.
    void endFight();
    /// The reel key (keyboard R, the gamepad's right shoulder): one press cranks the reel a quarter turn
    /// clockwise, spread over the next frames at kCrankSpeed; presses add up. Only during a fight.
    void crank();
    /// Radians per second a crank turns the reel.
    static constexpr float kCrankSpeed = 3.0f * std::numbers::pi_v<float>;
    /// True while the reel hint shows.
    bool isReelHintShown() const { return reelHint_.isShown(); }
    /// True while the reel key shows beside the hint.
    bool isReelKeyShown() const { return reelKeyLabel_ && reelKeyLabel_->isVisible(); }
    void update(float dt) override;

    // ReelAngling
    /// Radians the reel turned since the last call (the shorter way across 0 / 2 pi), positive clockwise;
    /// 0 on the first call of the run.
    float getUpdateAngle(float dt) override;
    // IndicatorAngling
    /// Turns the needle to 55 degrees times min(value, 1).
    void setTensionIndicator(float value) override;
    /// Places the distance marker for `value` clamped to 0 (close) .. 1 (far).
    void setDistanceIndicator(float value) override;

    /// Touches: one beginning on the reel is claimed; moving it turns the reel.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// The reel's angle in radians, 0 <= angle < 2 pi.
    float getReelAngle() const { return reel_.getReelAngle(); }
    /// The stored gauge values.
    float getTensionValue() const { return tensionValue_; }
    float getDistanceValue() const { return distanceValue_; }
    /// The reel's centre, window pixels.
    const engine::Vec2& getReelCentre() const { return reelCentre_; }
    /// The parts; borrowed.
    engine::Sprite* getReel() const { return reelPicture_.get(); }
    engine::Sprite* getTensionScale() const { return tensionScale_.get(); }
    engine::Sprite* getTensionNeedle() const { return tensionNeedle_.get(); }
    engine::Sprite* getDistanceScale() const { return distanceScale_.get(); }
    engine::Sprite* getDistanceMarker() const { return distanceMarker_.get(); }

  protected:
    LayerCatching() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    ReelControl reel_;
    ReelHint reelHint_;
    bool fighting_ = false;
    float crankLeft_ = 0.0f;  // radians still to turn from the reel key
    engine::RefPtr<engine::Sprite> reelPicture_;
    engine::RefPtr<engine::Sprite> reelArrows_;
    engine::RefPtr<engine::LabelTTF> reelKeyLabel_;  // "R" beside the hint for a player on the keys
    engine::RefPtr<engine::Sprite> tensionScale_;
    engine::RefPtr<engine::Sprite> tensionNeedle_;
    engine::RefPtr<engine::Sprite> distanceScale_;
    engine::RefPtr<engine::Sprite> distanceMarker_;
    engine::Vec2 reelCentre_;
    float tensionValue_ = 0.0f;
    float distanceValue_ = 0.0f;
};
