#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"

/// The equipped boat seen from the player's seat, across the bottom of the window, rocking slowly: it
/// starts 0.1 of its height low, rises to its place at 2.5 s and sinks back by 5 s, for ever. The scene
/// creates it only while a boat is equipped; the tackle box sits on it (tag 1001).
class LayerBoat : public engine::Layer {
  public:
    /// Tag of the boat picture.
    static constexpr int kBoatPictureTag = 120;
    /// Tag under which the scene adds the tackle box to this layer.
    static constexpr int kTackleBoxTag = 1001;
    /// Seconds of one rocking cycle.
    static constexpr float kBobPeriod = 5.0f;

    /// The boat layer of the profile's boat (`boatId` is the boat expected). Null when no boat row exists.
    static engine::RefPtr<LayerBoat> create(int boatId);

    /// Shows the profile's current boat, W wide at the bottom of the window. False when there is none.
    virtual bool load();
    /// After the shop: shows the newly equipped boat if it changed. False (boat picture removed, rocking
    /// stopped) when the new boat has no row.
    bool reloadBoat();
    /// The boat picture's height on screen in pixels (the scene keeps the aiming area above it).
    float getSideHeight() const { return sideHeight_; }

    /// The rocking.
    void update(float dt) override;

    /// The boat shown.
    int getBoatId() const { return boatId_; }
    /// Seconds into the rocking cycle, 0..5.
    float getBobPhase() const { return bobPhase_; }
    /// The boat picture; borrowed, null when none is shown.
    engine::Sprite* getBoatPicture() const { return boatPicture_.get(); }

  protected:
    LayerBoat() = default;
    friend struct engine::Creator;
    bool init(int boatId);
    using engine::Layer::init;

  private:
    void placeForPhase();

    int boatId_ = 0;
    engine::RefPtr<engine::Sprite> boatPicture_;
    float sideHeight_ = 0.0f;
    float bobPhase_ = 0.0f;
};
