#pragma once

#include <string>

#include "game/ui/StateFishing.h"
#include "game/ui/eShopList.h"

namespace engine {
class Scene;
}  // namespace engine

class LayerDialog;

/// What the screens, menus and dialogs shown over the fishing scene may ask of it. The scene owns the one
/// host of the run and installs it while it exists; a screen opens by entering its state, closes by sending
/// the scene back to ST_START, and puts its dialogs on the host's scene. Main thread only.
class ScreenHost {
  public:
    virtual ~ScreenHost() = default;

    /// The host installed by the fishing scene, or null when there is none; borrowed.
    static ScreenHost* current();
    /// Makes `host` the current host (null removes it). The scene installs itself while it lives.
    static void install(ScreenHost* host);
    /// Removes `host` when it is the current one; nothing otherwise.
    static void uninstall(ScreenHost* host);

    /// The state the scene sits in.
    virtual stateFishing getState() const = 0;
    /// Opens the screen of `screen` (ST_SHOP, ST_OPTIONS, ...): the scene enters that state and clears the
    /// lake for it on the next frame.
    virtual void openScreen(stateFishing screen) = 0;
    /// Closes the open screen or dialog and sends the scene to `next` (ST_START for every screen but a
    /// message that was given another state to return to).
    virtual void closeScreen(stateFishing next) = 0;
    /// Back to idle: the scene goes to ST_START, where the next cast is offered.
    void backToIdle() { closeScreen(ST_START); }
    /// Opens the tackle shop on `category` over the scene and enters ST_SHOP. False, and nothing changes,
    /// when a shop is open already or cannot be made (or the host has no shop).
    virtual bool openShop(eShopList /*category*/) { return false; }
    /// The scene that dialogs are added to; borrowed, valid while this host is installed.
    virtual engine::Scene* getScreenScene() = 0;
    /// Shows `dialog` over the scene with `tag` (0 for every dialog but the exit confirmation); the scene
    /// owns it from then until its removal after it closes. Nothing for null.
    virtual void showDialog(LayerDialog* dialog, int tag) = 0;
    /// Shows `text` in a warning message; the scene waits in ST_WARNING until the player closes it.
    virtual void showWarning(const std::string& text) = 0;
    /// Rebuilds the right menu (a lure was thrown in or the bonus changed).
    virtual void reloadRightMenu() = 0;
    /// Ends the game (the exit confirmation's yes).
    virtual void closeApp() = 0;
};
