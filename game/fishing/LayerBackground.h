#pragma once

#include <array>

#include "engine/events/EventKeyboard.h"
#include "engine/gfx/CrossFadeSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/input/KeyboardInterface.h"

/// The location's picture: the ground (banks, trees, sky; transparent where the water is) over five water
/// frames that cross-fade into each other, each over 0.5 s, so the water loops seamlessly every 2.5 s.
/// It is also the layer through which key events reach the fishing scene.
///
/// A location change loads the new sheet's texture in the background: until it arrives isLoaded() is false
/// (the scene keeps input off) and the next frame after it arrives builds the new pictures.
class LayerBackground : public engine::Layer, public KeyboardInterface {
  public:
    /// Number of water frames ("water_0.png" ... "water_4.png").
    static constexpr int kWaterFrames = 5;
    /// Seconds each water frame takes to fade in over the previous one.
    static constexpr float kFadeTime = 0.5f;

    /// The background of the profile's current location, loaded at once. `locationId` is the location
    /// expected (replaced by the current location's at every load). Null when there is no current location.
    static engine::RefPtr<LayerBackground> create(int locationId);
    ~LayerBackground() override;

    /// Loads the current location's pictures: at once (`async` false; true on success) or by starting the
    /// texture load and returning true (the pictures are built by a later frame). False when the profile
    /// has no current location.
    bool load(bool async);
    /// After the shop: when the profile's location differs from the one shown, starts its music and loads
    /// it in the background. True when nothing changed or the load started; false without a location.
    bool reloadLocation();

    /// Where the keys go: the fishing scene passes its own handlers; empty handlers stop the passing.
    void setKeyReceivers(KeyHandler pressed, KeyHandler released);
    /// Key handlers: while receivers are set, mark the event handled and pass it on to them.
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    /// Water animation while loaded; after a background load, builds the pictures once the texture is in.
    void update(float dt) override;

    /// True while the pictures are in place (false from the start of a background load until built).
    bool isLoaded() const { return loaded_; }
    /// The location shown (or being loaded).
    int getLocationId() const { return locationId_; }
    /// The water frame shown fully and the one fading in above it.
    int getCurrentFrame() const { return currentFrame_; }
    int getNextFrame() const { return nextFrame_; }
    /// Seconds into the current cross-fade, 0 .. 0.5.
    float getFadeTimer() const { return fadeTimer_; }
    /// The ground picture and water frame i (0..4); borrowed, null before the first load.
    engine::Sprite* getGround() const { return ground_.get(); }
    engine::Sprite* getWaterFrame(int i) const;

  protected:
    LayerBackground() = default;
    friend struct engine::Creator;
    bool init(int locationId);
    using engine::Layer::init;

  private:
    bool build();
    // Shows the two water frames of the cross-fade in one picture.
    void showWater();

    int locationId_ = 0;
    engine::RefPtr<engine::Sprite> ground_;
    std::array<engine::RefPtr<engine::Sprite>, kWaterFrames> waterFrames_;
    // Draws the frame shown fully and the one fading in over it, in one pass where it can.
    engine::RefPtr<engine::CrossFadeSprite> water_;
    float fadeTimer_ = 0.0f;
    int currentFrame_ = 0;
    int nextFrame_ = 1;
    bool textureReady_ = false;
    bool loaded_ = false;
    // Bumped by every load, so that a texture load overtaken by a newer one is ignored.
    int loadGeneration_ = 0;
    KeyHandler keyPressedReceiver_;
    KeyHandler keyReleasedReceiver_;
};
