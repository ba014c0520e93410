#pragma once

#include <functional>

#include "game/fishing/LayerMovie.h"
#include "game/fishing/Vector.h"

namespace engine {
class Layer;
class Ref;
class Scene;
}  // namespace engine

class LayerBackground;
class LayerBobber;
class LayerBoat;
class LayerBotMenu;
class LayerBox;
class LayerCatching;
class LayerEcho;
class LayerIndicators;
class LayerLeftMenu;
class LayerLine;
class LayerRightMenu;
class LayerRod;
class LayerTarget;
class LayerWaterSplash;

/// The layers of the fishing scene, borrowed from the scene graph (null when a layer could not be made, the
/// boat when none is equipped, the movie while no hint is shown).
struct SceneLayers {
    /// The world (lake, rod, float, line, boat, splashes, target) and the controls above it.
    engine::Layer* game = nullptr;
    engine::Layer* ui = nullptr;
    LayerMovie* movie = nullptr;
    LayerBackground* background = nullptr;
    LayerBoat* boat = nullptr;
    /// The tackle box, standing on the boat (null without a boat).
    LayerBox* box = nullptr;
    LayerCatching* catching = nullptr;
    LayerIndicators* indicators = nullptr;
    LayerRod* rod = nullptr;
    LayerLine* line = nullptr;
    LayerBobber* bobber = nullptr;
    LayerWaterSplash* waterSplash = nullptr;
    LayerTarget* target = nullptr;
    LayerBotMenu* botMenu = nullptr;
    LayerLeftMenu* leftMenu = nullptr;
    LayerRightMenu* rightMenu = nullptr;
    LayerEcho* echo = nullptr;
};

/// Which of line and boat is drawn above the other.
enum class LineOrder { BelowBoat, AboveBoat };

/// Builds the fishing scene's layers in their drawing order and keeps them arranged: the boat and the aiming
/// area for shore or boat, the line's order against the boat, the hints, the pull-out button, the menus'
/// slide-outs. Sizes are fractions of the window. The scene owns the layout; the layout borrows the scene.
class SceneLayout {
  public:
    /// Tag of the pull-out button's menu in the control layer.
    static constexpr int kTagButtonPull = 12345;
    /// Where the aim is put back at the start of aiming and after a catch or loss, as parts of W and H.
    static constexpr float kAimX = 0.5f;
    static constexpr float kAimY = 0.39f;

    explicit SceneLayout(engine::Scene& scene) : scene_(scene) {}
    SceneLayout(const SceneLayout&) = delete;
    SceneLayout& operator=(const SceneLayout&) = delete;

    /// Loads the scene's sheets and builds every layer for the location `locationId`; false when the world
    /// or the control layer cannot be made (a layer that fails alone is left out).
    bool build(int locationId);
    /// The layers; valid while the scene lives.
    const SceneLayers& layers() const { return layers_; }

    /// Shore or boat: creates or removes the boat layer (with the tackle box on it) for the equipped boat
    /// and fits the aiming area.
    void refreshWaterside();
    /// After tackle changed: reloads location, boat, menus, float and rod; false at the first that fails.
    bool reloadAfterShop();
    /// The world layers' drawing order.
    void setLineOrder(LineOrder order);
    /// Slides the three menus and the echo sounder away (a screen or the cast takes the lake).
    void hideMenus();
    /// Shows the hint `kind` over the controls unless one is shown already.
    void showMovie(eMovie kind, const char* moment);
    /// Removes the hint overlay; nothing when there is none.
    void removeMovie();
    /// Switches the target's touch and tilt on or off.
    void setTargetListeners(bool enabled);
    /// Puts the aim back to its default place.
    void setAimToDefault();
    /// Shows or hides the tackle selector's highlight (the scene's child "visual_selector").
    void setVisualSelectorVisible(bool visible);
    /// Adds the pull-out button (a cross in the lower right corner) calling `onPress`; replaces an old one.
    void addButtonPull(std::function<void(engine::Ref*)> onPress);
    /// Removes the pull-out button; nothing when there is none.
    void removeButtonPull();
    /// The float's world position (zero without a float layer).
    _vector3 getPosBobber() const;

  private:
    // Puts the tackle box on the boat when there is a boat and no box yet.
    void placeBox();

    engine::Scene& scene_;
    SceneLayers layers_;
    // The last order given, for a boat layer created later.
    LineOrder lineOrder_ = LineOrder::BelowBoat;
};
