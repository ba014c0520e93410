#pragma once

#include <array>
#include <memory>

#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/fishing/Bobber.h"
#include "game/fishing/BobberAngling.h"
#include "game/fishing/Vector.h"

/// The float on the water: its body cut off at the water line (a clipping node with the picture
/// "bobber_clip.png" as inverted stencil), its shadow, three widening rings, the twitching of an
/// interested fish (BiteBehaviour), and the dip just before the bite. The pictures come from the equipped
/// float's folder "bobber/<id>/". It owns the float's model (Bobber); its frame is run by the rod layer.
class LayerBobber : public engine::Layer, public BobberAngling {
  public:
    /// Number of rings on the water.
    static constexpr int kRings = 3;
    /// Number of float picture folders ("bobber/1/" ... "bobber/6/").
    static constexpr int kFloatFolders = 6;

    /// The float resting at world point `position`, drawn from the equipped float's folder. Null when a
    /// picture cannot be made.
    static engine::RefPtr<LayerBobber> create(const _vector3& position);

    /// After the shop: rebuilds the pictures when the equipped float changed (keeping visibility and
    /// place). False when the rebuild fails.
    bool reloadBobber();
    /// Moves the float to world point `position`; with `redraw` the pictures follow at once.
    void setPositionBobber(const _vector3& position, bool redraw);
    /// Starts the cast's flight to the water under the aim `p` (window pixels).
    void setTargetBobberSreenPos(const engine::Vec2& p);
    /// Where the cast's flight lands (world units).
    _vector3 getLandingPoint() const;
    /// True when the float lies on the water (not flying).
    bool isBobberOnWater() const;
    /// The float goes fully under for `duration` seconds and then stays still for 0.2 s; ignored while a
    /// dip runs.
    void baitDowm(float duration);
    /// The float stays still for `duration` seconds; ignored while a dip runs.
    void baitUp(float duration);

    /// One frame of the float (flight, twitching, dip, rings); the rod layer calls it every frame. Does
    /// nothing while the layer is hidden.
    void update(float dt) override;

    // BobberAngling
    /// The float's world position.
    _vector3 getLineAttachmentPoint() override;
    /// One fight frame: see Bobber::moveBobber.
    void moveBobber(float dt, const _vector3& force, const _vector3& tip, float k) override;
    /// The float's screen point in pixels (x from the window's vertical centre line); zero without a float.
    _vector2 getLineAttachmentPoint2() override;

    /// The model; borrowed, valid while the layer lives.
    Bobber* getBobber() const { return bobber_.get(); }
    /// The float folder drawn (the equipped float's id, 1 when none).
    int getFloatFolder() const { return floatFolder_; }
    /// The parts; borrowed, null before load.
    engine::Node* getContainer() const { return container_.get(); }
    engine::Sprite* getBody() const { return body_.get(); }
    engine::Sprite* getShadow() const { return shadow_.get(); }
    engine::Sprite* getRing(int i) const;
    engine::ClippingNode* getClipper() const { return clipper_.get(); }
    /// The dip: kind (1 going under, 0 still), seconds left, running.
    int getDipKind() const { return dipKind_; }
    float getDipTimer() const { return dipTimer_; }
    bool isDipActive() const { return dipActive_; }

  protected:
    LayerBobber() = default;
    friend struct engine::Creator;
    bool init(const _vector3& position);
    using engine::Layer::init;

  private:
    bool load();
    void scaleShadow(float offset, float depth);

    std::unique_ptr<Bobber> bobber_;
    int floatFolder_ = 0;
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::Sprite> shadow_;
    std::array<engine::RefPtr<engine::Sprite>, kRings> rings_;
    engine::RefPtr<engine::ClippingNode> clipper_;
    engine::RefPtr<engine::Sprite> stencil_;
    engine::RefPtr<engine::Sprite> body_;
    float floatScale_ = 1.0f;
    float ringPhase_ = 0.0f;
    int dipKind_ = 0;
    float dipTimer_ = 0.0f;
    bool dipActive_ = false;
};
