#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/input/KeyboardInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"
#include "game/ui/LayerBoxMenu.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The tackle box in the lower left corner of the lake, standing on the boat. A touch on it (or the
/// controller's press, controlBoxClicked) opens it: the lid opens, the scene enters ST_OPEN_BOX and the
/// slot grid (LayerBoxMenu) fans out; a slot opens the shop on its kind. A touch on the open box, or Back,
/// closes it: the scene goes back to ST_START, the slots fold back into the corner and the grid is removed
/// half a second later. The scene makes one box and keeps it for the run. Main thread only.
class LayerBox : public engine::Layer, public TouchInterfaceOneByOne, public KeyboardInterface {
  public:
    /// Tag and z-order of the box on the boat layer.
    static constexpr int kTag = 1001;
    static constexpr int kZOrder = 10;
    /// Seconds the slots take to fold back, and after which the closed grid is removed.
    static constexpr float kFoldTime = 0.3f;
    static constexpr float kRemoveDelay = 0.5f;
    /// Key of the grid's removal, scheduled on the scene.
    static constexpr const char* kRemoveKey = "LayerBox::closeBox";
    /// D-pad screen of the open box's slots (LayerBoxMenu) and of the open box ("box"), which closes it.
    static constexpr const char* kDpadMenuScreen = "box_menu";

    /// The box of the profile's tackle-box `number` (the scene passes 1 or more, which gives the closed
    /// box "boxes/box_0_closed.webp" and its open lid "boxes/box_0_open.webp"). Null when either picture
    /// is missing (logged).
    static engine::RefPtr<LayerBox> create(int number);

    /// True when a touch at `touch` (window points) hits the box whose closed picture is `box` points on
    /// screen: its lower left part, 0.7 of its width and 0.75 of its height, of which the closed lid
    /// leaves 0.7.
    static bool hitsBox(engine::Vec2 touch, engine::Size box, bool open);

    /// Opens the box between casts (ST_START or ST_TARGET) when no grid is left from an earlier opening:
    /// the click, the grid, ST_OPEN_BOX, the open lid, Back closes from now on; the screen "SHOP" is logged.
    void openBox();
    /// Closes the box: the click, the scene back to ST_START, the slots fold back and the grid goes 0.5 s
    /// later; the closed lid, and Back is no longer taken.
    void closeBox();
    /// The controller's press on the box: closes it when open, else opens it.
    void controlBoxClicked();
    /// Builds the grid again for the tackle in use now, when the box is open (after the shop or a boat
    /// change). In the shop state the new slots stand in place at once.
    void reloadMenu();

    /// True while the lid is open.
    bool isOpen() const { return openState_ == 1; }
    /// The slot grid while open (and until its removal after closing), else null; borrowed.
    LayerBoxMenu* getBoxMenu() const { return menu_.get(); }
    /// The pictures; borrowed.
    engine::Sprite* getClosedPicture() const { return closed_.get(); }
    engine::Sprite* getOpenPicture() const { return open_.get(); }
    /// The pictures' scale.
    float getBoxScale() const { return boxScale_; }

    /// Touches: a touch on the box is claimed and opens or closes it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Back releases while open close the box (in the shop the shop takes Back first).
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

  protected:
    LayerBox() = default;
    ~LayerBox() override;
    friend struct engine::Creator;
    bool init(int number);
    /// Tells the tutorial where the box stands once it is on the scene.
    void onEnter() override;
    using engine::Layer::init;

  private:
    // Adds the slots of the open box.
    void addMenu();
    void showLid(bool open);

    // 0 closed, 1 open.
    int openState_ = 0;
    engine::RefPtr<engine::Sprite> closed_;
    engine::RefPtr<engine::Sprite> open_;
    float boxScale_ = 1.0f;
    engine::RefPtr<LayerBoxMenu> menu_;
};
