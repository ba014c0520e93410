#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"

class DPadControlElement;

namespace engine {
class Event;
}  // namespace engine

/// The neighbours of one element of a screen: the tags that lie left, right, above and below it (empty for
/// none), and whether keys may stop on it.
struct ControlElementTree {
    std::string name;
    std::string left;
    std::string right;
    std::string up;
    std::string down;
    bool enabled = true;
};

/// Every screen's buttons by screen name and tag ("main"/"records", "box_menu"/"lure", ...), with the links
/// between them, a default per screen and the focus that keys and a gamepad move.
///
/// Any part of the game presses an element by name with trigger(). Keys forwarded to applyKey move the focus
/// between linked elements of the screen made active by activateScreen (arrows, W/A/S/D and the D-pad; links
/// to missing or disabled elements are passed over in the same direction) and press the focused one (D-pad
/// centre, Enter). The focused element shows the indicator of its kind: "std" pulses the element yellow and
/// larger; the "bobber_indicator_..." kinds put a blinking float ("visual_selector") beside it at a fixed
/// fraction of its size. A touch hides the indicator until the next key; the first key after a touch only
/// shows where the focus is.
///
/// Elements are borrowed: each registers itself when named and unregisters in its destructor. A
/// singleton created on first use that lives for the run (destroyInstance between tests). Main thread only.
class DPadControlManager {
  public:
    using KeyCode = engine::EventKeyboard::KeyCode;
    /// Brings an element of a screen into view before the focus moves onto it: a scrolled list scrolls
    /// the element's row fully into view, which builds it when it was off screen.
    using RevealHandler = std::function<void(const std::string& tag)>;

    /// The manager, created on first use.
    static DPadControlManager* getInstance();
    /// True once getInstance has made the manager (and until destroyInstance).
    static bool exists();
    /// Forgets every screen and the focus (elements still alive stay unregistered).
    static void destroyInstance();

    // Registry.
    /// Stores `element` under its screen and tag, replacing an earlier one there (which hands its focus
    /// on to `element`), and gives the tag an empty link node when it has none.
    void addElement(DPadControlElement* element);
    /// Erases the entry of `element` unless another element took its place. The focused element loses
    /// its indicator and the focus, which is remembered as the last removed focus.
    void removeElement(DPadControlElement* element);
    /// Erases the entry of (screen, tag) if present; a default that named it moves to the screen's element
    /// with the smallest tag.
    void deleteIfExist(const std::string& screen, const std::string& tag);
    bool isExists(const std::string& screen, const std::string& tag) const;
    /// The element of (screen, tag), or null; borrowed.
    DPadControlElement* getElement(const std::string& screen, const std::string& tag) const;
    /// Erases the screen's links, elements, default, last focus and reveal handler.
    void clearScreen(const std::string& screen);
    void setDefault(const std::string& screen, const std::string& tag);
    /// The screen's default tag, empty without one.
    std::string getDefault(const std::string& screen) const;
    /// Forgets which element of `screen` had the focus last.
    void clearLastActive(const std::string& screen);
    /// Lets keys stop on (screen, tag) or pass it over; nothing when the tag has no link node.
    void setEnableElement(const std::string& screen, const std::string& tag, bool enabled);
    /// False when the tag has no link node.
    bool isElementEnabled(const std::string& screen, const std::string& tag) const;
    /// Presses (screen, tag): runs its action whether or not it is enabled or focused; nothing when no
    /// element is registered there.
    void trigger(const std::string& screen, const std::string& tag);

    // Links.
    /// `left`'s right neighbour becomes `right` and `right`'s left neighbour `left`; missing nodes are
    /// made; an empty name skips its side.
    void setLeftToRight(const std::string& screen, const std::string& left, const std::string& right);
    /// The same vertically: `top`'s lower neighbour becomes `bottom`, `bottom`'s upper one `top`.
    void setTopToBottom(const std::string& screen, const std::string& top, const std::string& bottom);
    /// A one-way link: `from`'s neighbour in the direction of `direction` (an arrow, D-pad or A/D/W/S key)
    /// becomes `to` (empty: none); `to`'s own links stay. A missing node for `from` is made.
    void setLink(const std::string& screen, const std::string& from, KeyCode direction,
                 const std::string& to);
    /// Links `tags` left to right in one row (each to the next).
    void linkRow(const std::string& screen, std::initializer_list<std::string> tags);
    /// Links `tags` top to bottom in one column.
    void linkColumn(const std::string& screen, std::initializer_list<std::string> tags);
    /// The link node of (screen, tag), or null; borrowed until the links change.
    const ControlElementTree* getLinks(const std::string& screen, const std::string& tag) const;
    /// The neighbour of (screen, tag) in the direction of `key` (arrows, D-pad, A/D/W/S), or empty when
    /// the screen, the node, the neighbour or the direction is missing.
    std::string findNext(const std::string& tag, const std::string& screen, KeyCode key) const;

    // Focus.
    /// Makes `screen` the one keys act on and focuses its last focused element, else its default, else
    /// nothing. A screen without elements (such as "empty") takes the focus away.
    void activateScreen(const std::string& screen);
    /// Focuses (screen, tag) when it is registered; otherwise as activateScreen(screen).
    void activateControl(const std::string& screen, const std::string& tag);
    /// The screen made active last (empty at start).
    const std::string& getCurrentScreen() const { return currentScreen_; }
    /// The focused element's screen and tag; empty without a focus.
    std::string getActiveScreen() const;
    std::string getActiveTag() const;
    /// The focused element, or null; borrowed.
    DPadControlElement* getFocused() const { return focused_; }
    /// A key press: moves the focus or presses the focused element. Returns true when the key was used
    /// (and marks `event` handled when given). Nothing while the manager is disabled.
    bool applyKey(KeyCode key, engine::Event* event);
    /// Lets `screen` bring an element into view before keys focus it (an empty handler removes it). Keys
    /// pass over a linked element that is not registered only when the handler could not build it.
    void setRevealHandler(const std::string& screen, RevealHandler handler);
    /// Takes the focus away without touching the element (it is being destroyed).
    void activeControlWasDeleted();
    /// Key handling on or off (off while the rod swings and the float flies).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Indicator.
    /// A touch or click: the indicator goes until the next key.
    void touchSeen();
    /// True while the focused element shows its indicator.
    bool isIndicatorShown() const { return indicatorShown_; }
    /// The screen and tag of the focused element that was destroyed last (cleared by the next key).
    const std::string& getLastRemovedScreen() const { return lastRemovedScreen_; }
    const std::string& getLastRemovedTag() const { return lastRemovedTag_; }

    DPadControlManager(const DPadControlManager&) = delete;
    DPadControlManager& operator=(const DPadControlManager&) = delete;
    ~DPadControlManager();

  private:
    DPadControlManager() = default;
    friend struct std::default_delete<DPadControlManager>;

    enum class Direction { None, Left, Right, Up, Down };
    static Direction directionOf(KeyCode key);
    static const std::string& neighbour(const ControlElementTree& node, Direction direction);
    bool canFocus(const std::string& screen, const std::string& tag) const;
    void reveal(const std::string& screen, const std::string& tag);
    void focus(DPadControlElement* element);
    void watchTouches();

    bool enabled_ = true;
    bool indicatorShown_ = false;
    std::string lastRemovedScreen_;
    std::string lastRemovedTag_;
    std::string currentScreen_;
    std::map<std::string, std::map<std::string, ControlElementTree>> links_;
    std::map<std::string, std::map<std::string, DPadControlElement*>> elements_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> lastFocused_;
    std::map<std::string, RevealHandler> revealers_;
    DPadControlElement* focused_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchWatch_;
};
