#pragma once

#include "engine/events/EventAcceleration.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/scene/Layer.h"
#include "game/input/AccelerationInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"

/// The aim on the water: a bobbing marker over a pulsing ring that the player moves with a finger inside
/// the aiming area (the water in front of the shore or the boat). An upward flick of the phone asks to cast
/// (isCompleted). Both listeners (setTouchListenerEnabled, setAccelerationListenerEnabled) start off; the
/// scene switches them on while aiming.
class LayerTarget : public engine::Layer, public TouchInterfaceOneByOne, public AccelerationInterface {
  public:
    /// A flick whose accelerometer y (g) is above this asks to cast.
    static constexpr double kFlickY = 1.5;

    /// The target, its aim at the centre of the default area (0.08 W, 0.18 H, 0.84 W by 0.18 H).
    static engine::RefPtr<LayerTarget> create();
    ~LayerTarget() override;

    /// Moves the aim (marker, ring, arrows) to `p` (window pixels) and returns true; false, changing
    /// nothing, when `p` is outside the aiming area.
    bool setTarget(const engine::Vec2& p);
    /// The aiming area (window pixels); moves the aim to its centre when the aim is outside it.
    void setArea(const engine::Rect& r);
    const engine::Rect& getArea() const { return area_; }
    /// The aim, window pixels.
    const engine::Vec2& getTarget() const { return target_; }
    /// True once the player flicked to cast (until resetCompleted).
    bool isCompleted() const { return completed_; }
    void resetCompleted() { completed_ = false; }
    /// Sets the cast request (the cast movie's tap does it through the scene).
    void setCompleted() { completed_ = true; }

    /// The marker's bobbing and the ring's pulse; the scene calls it every frame while aiming.
    void update(float dt) override;

    /// Touches: a touch beginning inside the area moves the aim and is claimed; a move or the end moves
    /// it again (only inside the area).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// Accelerometer: an upward flick asks to cast.
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);

    /// The parts; borrowed.
    engine::Sprite* getMarker() const { return marker_.get(); }
    engine::Sprite* getRing() const { return ring_.get(); }
    engine::Sprite* getArrows() const { return arrows_.get(); }
    /// The marker's base scale (its width is W / 4.8).
    float getBaseScale() const { return scale_; }
    /// Bobbing phase, 0 <= phase < 1.
    float getPhase() const { return phase_; }

  protected:
    LayerTarget() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    void moveAim(const engine::Vec2& p);

    engine::Vec2 target_;
    engine::Rect area_;
    engine::RefPtr<engine::Sprite> marker_;
    engine::RefPtr<engine::Sprite> ring_;
    engine::RefPtr<engine::Sprite> arrows_;
    float scale_ = 1.0f;
    float phase_ = 0.0f;
    bool completed_ = false;
};
