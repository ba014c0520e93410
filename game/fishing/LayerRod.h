#pragma once

#include <array>
#include <memory>

#include "engine/events/EventAcceleration.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/fishing/Rod.h"
#include "game/fishing/RodAngling.h"
#include "game/fishing/Vector.h"
#include "game/input/AccelerationInterface.h"

class LayerBobber;
class LayerLine;

/// The rod in the player's hands, drawn as 30 stretched segment pictures ("rod_0.png" ... "rod_29.png" of
/// "rod/rod_list.plist") over the Rod model, with the line running along it between its guides, coloured
/// after the equipped rod. Each rod frame also runs the float's frame and bends the main line from the
/// float to the rod tip. The accelerometer listener (tilt, strike; setAccelerationListenerEnabled) starts
/// off; the scene switches it on while the float is on the water.
class LayerRod : public engine::Layer, public RodAngling, public AccelerationInterface {
  public:
    /// Number of line pieces along the rod (tip -> guide 18 -> guide 12 -> guide 6 -> guide 0).
    static constexpr int kGuideLines = 4;
    /// Pixels per world unit (window height / 0.8), set when the rod layer is built; the float and the
    /// line use it too.
    static float scale_device;

    /// The rod at rest. Null when a picture cannot be made.
    static engine::RefPtr<LayerRod> create();
    ~LayerRod() override;

    /// Sets scale_device for the current window.
    static void setScaleDevice();

    /// Colours the rod after the equipped rod (FISHER ID_ROD). False (nothing coloured) without one.
    bool reloadRod();
    /// Clears the bend the fight added.
    void reset();
    /// Forgets the stored accelerometer sample and the strike count.
    void resetAccelerator();
    /// The main line and the float (borrowed; the scene owns them and they outlive the rod's use).
    void setLayerLine(LayerLine* line) { layerLine_ = line; }
    void setLayerBobber(LayerBobber* bobber) { layerBobber_ = bobber; }

    /// One rod frame: orientation from the tilt as `follow` says (the fight's reel `input` lowers it), then
    /// drawing, the float's frame and the main line.
    void update(float dt, RodFollow follow, float input);
    using engine::Layer::update;
    /// Returns the rod to rest (yaw to 0); true once there.
    bool updateToZero(float dt);
    /// The swing before the cast; true in the frame both pitch and yaw reach the casting pose.
    bool updateSwing(float dt);
    /// The cast: the rod turns toward `landing` (world units) as the float flies; true when the float is on
    /// the water and the turn is done.
    bool updateCast(float dt, const _vector3& landing);
    /// The wait: shows the float; the line slackens, the rod rises and follows sideways tilt.
    void updateWait(float dt);
    /// The bite: hides the float (the strike movie shows the bite); true when the player struck (a jerk
    /// toward the player over at least five falling samples, ending below -0.8 g).
    bool updateNibble(float dt);

    // RodAngling
    void updateAngling(float dt, const _vector3& strain, float input) override;
    _vector3 getLineAttachmentPoint() override;
    _vector3 getHandPosition() override;
    _vector3 getHandAlpha() override;

    /// Where the line leaves the tip on the screen: pixels, x from the window's vertical centre line.
    _vector2 getLineAttachmentPoint2() const;

    /// Accelerometer sample handler (tilt and strike).
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);

    /// The model; borrowed, valid while the layer lives.
    Rod& getRod() const { return *rod_; }
    /// Segment picture i (0..29) and guide line piece i (0..3); borrowed.
    engine::Sprite* getSegmentSprite(int i) const;
    LayerLine* getGuideLine(int i) const;
    /// The hidden arrows hint (named "rod_arrows"); borrowed.
    engine::Sprite* getArrowsSprite() const { return arrowsSprite_.get(); }

  protected:
    LayerRod() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    // Places the segment pictures and the line along the rod for the rod's current points.
    void drawRod();
    // drawRod, then the float's frame of `dt` and the main line.
    void drawFrame(float dt);

    std::unique_ptr<Rod> rod_;
    engine::RefPtr<engine::Node> rodNode_;
    std::array<engine::RefPtr<engine::Sprite>, 30> segmentSprites_;
    std::array<engine::RefPtr<LayerLine>, kGuideLines> guideLines_;
    engine::RefPtr<engine::Sprite> arrowsSprite_;
    LayerLine* layerLine_ = nullptr;
    LayerBobber* layerBobber_ = nullptr;
};
