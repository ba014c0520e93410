#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "game/input/KeyboardInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"
#include "game/tutorial/EventBase.h"

namespace engine {
class ClippingNode;
class Layer;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

/// One lesson step's highlight: the screen dimmed except for a lit hole over the element to use, an
/// invisible button over the hole, and optionally continue and skip buttons. A touch on the hole, continue,
/// D-pad centre or Enter tell the listener onTriggered; skip and Back tell it escape. Keys count only when
/// their press came while this event existed (a release left over from the previous step is swallowed and
/// does nothing). Place it and set its flags, then start() it; the destructor takes its layer and buttons
/// off the scene. Main thread only.
class EventAreaTouch : public EventBase {
  public:
    static constexpr const char* kStencilCircle = "stencil_circle.png";
    static constexpr const char* kStencilRounded = "stencil_rounded_corners.png";
    static constexpr const char* kStencilRoundedH = "stencil_rounded_corners_H.png";
    static constexpr const char* kBackgroundName = "EventAreaTouch_background";
    static constexpr const char* kMenuName = "EventAreaTouch_menu";
    static constexpr const char* kClipperName = "EventAreaTouch_clipper";
    static constexpr int kLayerZOrder = 200;
    static constexpr int kMenuZOrder = 220;

    /// `catchTouches`: touches on the dimmed screen are kept from the game. `swallowKeys`: keys are kept
    /// from the game while the event shows.
    EventAreaTouch(bool catchTouches, bool swallowKeys);
    ~EventAreaTouch() override;
    EventAreaTouch(const EventAreaTouch&) = delete;
    EventAreaTouch& operator=(const EventAreaTouch&) = delete;

    /// The hole's centre (world points) and size; a size of 0.1 point or less makes no hole button.
    void setArea(engine::Vec2 centre, engine::Size size) {
        centre_ = centre;
        size_ = size;
    }
    engine::Vec2 getAreaCentre() const { return centre_; }
    engine::Size getAreaSize() const { return size_; }
    /// The height (points) the continue and skip buttons stand on.
    void setButtonsBaseHeight(float height) { buttonsBaseHeight_ = height; }
    /// Any touch or other key counts as continue.
    void setAnyInput(bool any) { anyInput_ = any; }
    void setContinueButton(bool show) { continueButton_ = show; }
    void setSkipButton(bool show) { skipButton_ = show; }
    /// The dark background (on by default).
    void setDim(bool dim) { dim_ = dim; }
    /// Everything at once, without fading in.
    void setImmediate(bool immediate) { immediate_ = immediate; }

    /// Builds the display over the tutorial scene with the stencil picture `stencil` (one of kStencil...).
    /// A picture that is missing leaves its part out.
    void start(const std::string& stencil);

    /// The hole or continue was pressed: tells the listener onTriggered.
    void onAreaTouched();
    /// Skip was pressed: tells the listener escape.
    void onAreaEscape();

    /// The full-screen layer with the listeners and the dimmed background; null before start. Borrowed.
    engine::Layer* getLayer() const { return layer_.get(); }
    /// The buttons (hole, continue, skip), null when not made; borrowed.
    engine::MenuItem* getAreaButton() const { return areaButton_; }
    engine::MenuItem* getContinueButton() const { return continueItem_; }
    engine::MenuItem* getSkipButton() const { return skipItem_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::ClippingNode* getClipper() const { return clipper_; }

  private:
    bool touchBegan();
    void keyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void keyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    engine::MenuItem* addButton(const char* picture, int text, float fontSize, bool right);

    TouchInterfaceOneByOne touch_;
    KeyboardInterface keyboard_;
    engine::Vec2 centre_;
    engine::Size size_;
    bool catchTouches_;
    bool swallowKeys_;
    float buttonsBaseHeight_ = 0.0f;
    bool anyInput_ = false;
    bool continueButton_ = false;
    bool skipButton_ = false;
    bool dim_ = true;
    bool immediate_ = false;
    bool keyPressed_ = false;
    engine::RefPtr<engine::Layer> layer_;
    engine::RefPtr<engine::Menu> menu_;
    engine::Sprite* background_ = nullptr;
    engine::ClippingNode* clipper_ = nullptr;
    engine::MenuItem* areaButton_ = nullptr;
    engine::MenuItem* continueItem_ = nullptr;
    engine::MenuItem* skipItem_ = nullptr;
};
