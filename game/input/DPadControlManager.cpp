/*
 * Keeps the keyboard and gamepad focus for the game's screens. Controls register under a screen
 * and a tag, while a separate graph of neighbour links and enabled flags, keyed the same way,
 * outlives the individual controls. Activating a screen picks its focus, and applyKey then walks
 * the links from there, skipping what cannot be focused, or runs the focused control's action. A
 * touch hides the indicator but keeps the focus, so the next key only shows it again. Elements are
 * borrowed pointers, so they must be removed before they die.
 */
#include "game/input/DPadControlManager.h"

#include <set>
#include <utility>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/input/DPadControlElement.h"

namespace {

// A pointer inside a function is created on first use, and destroyInstance can empty it so that a
// later getInstance starts afresh.
std::unique_ptr<DPadControlManager>& instance() {
    static std::unique_ptr<DPadControlManager> manager;
    return manager;
}

// neighbour returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;
// Before every scene-graph listener, so that a touch on any button still hides the indicator.
constexpr int kTouchWatchPriority = -1000;

}  // namespace

DPadControlManager* DPadControlManager::getInstance() {
    if (!instance()) {
        instance().reset(new DPadControlManager());
    }
    return instance().get();
}

bool DPadControlManager::exists() {
    return static_cast<bool>(instance());
}

void DPadControlManager::destroyInstance() {
    instance().reset();
}

// A count above one means that the dispatcher still holds the watch. Peeking avoids creating a
// director during shutdown.
DPadControlManager::~DPadControlManager() {
    if (touchWatch_ && touchWatch_->getReferenceCount() > 1 && engine::Director::peekInstance() != nullptr) {
        engine::Director::peekInstance()->getEventDispatcher().removeEventListener(touchWatch_.get());
    }
}

// A later element with the same screen and tag replaces the earlier pointer. The link node is made
// only when missing, so links and the enabled flag set before the control existed, or kept from
// its predecessor, stay in force.
void DPadControlManager::addElement(DPadControlElement* element) {
    if (element == nullptr || element->getScreen().empty() || element->getTag().empty()) {
        return;
    }
    const std::string& screen = element->getScreen();
    const std::string& tag = element->getTag();
    // A reference into the map: a new tag starts as null here, and the assignment below fills the
    // slot in place.
    DPadControlElement*& entry = elements_[screen][tag];
    if (entry != nullptr && entry != element && entry == focused_) {
        // A rebuilt control (a list's row made again) takes over the focus of the one it replaces; its
        // screen shows the indicator again once the control stands where it will be seen.
        if (indicatorShown_) {
            focused_->makeNotSelected();
        }
        focused_ = element;
    }
    entry = element;
    auto& nodes = links_[screen];
    if (nodes.find(tag) == nodes.end()) {
        nodes[tag].name = tag;
    }
}

// Called from the element's destructor too, where makeNotSelected runs the base class version. The
// link node stays, so a control built again under the same tag finds its neighbours.
void DPadControlManager::removeElement(DPadControlElement* element) {
    if (element == nullptr) {
        return;
    }
    if (focused_ == element) {
        if (indicatorShown_) {
            element->makeNotSelected();
        }
        focused_ = nullptr;
        lastRemovedScreen_ = element->getScreen();
        lastRemovedTag_ = element->getTag();
    }
    auto screen = elements_.find(element->getScreen());
    if (screen == elements_.end()) {
        return;
    }
    auto entry = screen->second.find(element->getTag());
    // Erases only its own entry: when a replacement registered first, the old control's late
    // removal must not take the new one out.
    if (entry != screen->second.end() && entry->second == element) {
        screen->second.erase(entry);
    }
}

// Removes the entry by name and clears the focus without calling the element itself. The links to
// and from the tag remain, and applyKey steps over them because the tag no longer has an element.
void DPadControlManager::deleteIfExist(const std::string& screen, const std::string& tag) {
    auto found = elements_.find(screen);
    if (found == elements_.end()) {
        return;
    }
    auto entry = found->second.find(tag);
    if (entry == found->second.end()) {
        return;
    }
    if (focused_ == entry->second) {
        activeControlWasDeleted();
    }
    found->second.erase(entry);
    auto def = defaults_.find(screen);
    // A deleted default passes to the first tag the container lists. When no element is left the
    // old name stays, and canFocus turns it down until such a control registers again.
    if (def != defaults_.end() && def->second == tag && !found->second.empty()) {
        def->second = found->second.begin()->first;
    }
}

bool DPadControlManager::isExists(const std::string& screen, const std::string& tag) const {
    return getElement(screen, tag) != nullptr;
}

DPadControlElement* DPadControlManager::getElement(const std::string& screen, const std::string& tag) const {
    auto found = elements_.find(screen);
    if (found == elements_.end()) {
        return nullptr;
    }
    auto entry = found->second.find(tag);
    return entry == found->second.end() ? nullptr : entry->second;
}

// Unlike removeElement, this also forgets links, default, last focus and reveal handler, so the
// screen must be linked anew. The elements are not destroyed; when they unregister later,
// removeElement finds no such screen and returns.
void DPadControlManager::clearScreen(const std::string& screen) {
    if (focused_ != nullptr && focused_->getScreen() == screen) {
        if (indicatorShown_) {
            focused_->makeNotSelected();
        }
        focused_ = nullptr;
    }
    links_.erase(screen);
    elements_.erase(screen);
    defaults_.erase(screen);
    lastFocused_.erase(screen);
    revealers_.erase(screen);
}

// The tag need not exist yet; it is checked only when the screen is activated.
void DPadControlManager::setDefault(const std::string& screen, const std::string& tag) {
    defaults_[screen] = tag;
}

std::string DPadControlManager::getDefault(const std::string& screen) const {
    auto found = defaults_.find(screen);
    return found == defaults_.end() ? std::string() : found->second;
}

void DPadControlManager::clearLastActive(const std::string& screen) {
    lastFocused_.erase(screen);
}

// The flag lives in the link node, so it survives a rebuild of the control. Without a node the
// call does nothing, so the control must be registered or linked first.
void DPadControlManager::setEnableElement(const std::string& screen, const std::string& tag, bool enabled) {
    auto found = links_.find(screen);
    if (found == links_.end()) {
        return;
    }
    auto node = found->second.find(tag);
    if (node != found->second.end()) {
        node->second.enabled = enabled;
    }
}

bool DPadControlManager::isElementEnabled(const std::string& screen, const std::string& tag) const {
    const ControlElementTree* node = getLinks(screen, tag);
    return node != nullptr && node->enabled;
}

// Runs the action whether or not the element is enabled or focused.
void DPadControlManager::trigger(const std::string& screen, const std::string& tag) {
    if (DPadControlElement* element = getElement(screen, tag)) {
        element->call();
    }
}

// Links both ways and creates nodes for tags that have no element yet. An empty name cuts the
// other's side: with left "ok" and right "", "ok" loses its right neighbour.
void DPadControlManager::setLeftToRight(const std::string& screen, const std::string& left,
                                        const std::string& right) {
    auto& nodes = links_[screen];
    if (!left.empty()) {
        ControlElementTree& node = nodes[left];
        node.name = left;
        node.right = right;
    }
    if (!right.empty()) {
        ControlElementTree& node = nodes[right];
        node.name = right;
        node.left = left;
    }
}

void DPadControlManager::setTopToBottom(const std::string& screen, const std::string& top,
                                        const std::string& bottom) {
    auto& nodes = links_[screen];
    if (!top.empty()) {
        ControlElementTree& node = nodes[top];
        node.name = top;
        node.down = bottom;
    }
    if (!bottom.empty()) {
        ControlElementTree& node = nodes[bottom];
        node.name = bottom;
        node.up = top;
    }
}

// One way only: the target's link back is left as it was. A key that is no direction still creates
// the node but sets no link.
void DPadControlManager::setLink(const std::string& screen, const std::string& from, KeyCode direction,
                                 const std::string& to) {
    if (from.empty()) {
        return;
    }
    ControlElementTree& node = links_[screen][from];
    node.name = from;
    switch (directionOf(direction)) {
        case Direction::Left:
            node.left = to;
            break;
        case Direction::Right:
            node.right = to;
            break;
        case Direction::Up:
            node.up = to;
            break;
        case Direction::Down:
            node.down = to;
            break;
        case Direction::None:
            break;
    }
}

// Tags a, b, c give the pairs a-b and b-c. The ends are not joined: a's left and c's right keep
// what they had.
void DPadControlManager::linkRow(const std::string& screen, std::initializer_list<std::string> tags) {
    const std::string* previous = nullptr;
    for (const std::string& tag : tags) {
        if (previous != nullptr) {
            setLeftToRight(screen, *previous, tag);
        }
        previous = &tag;
    }
}

void DPadControlManager::linkColumn(const std::string& screen, std::initializer_list<std::string> tags) {
    const std::string* previous = nullptr;
    for (const std::string& tag : tags) {
        if (previous != nullptr) {
            setTopToBottom(screen, *previous, tag);
        }
        previous = &tag;
    }
}

const ControlElementTree* DPadControlManager::getLinks(const std::string& screen,
                                                       const std::string& tag) const {
    auto found = links_.find(screen);
    if (found == links_.end()) {
        return nullptr;
    }
    auto node = found->second.find(tag);
    return node == found->second.end() ? nullptr : &node->second;
}

DPadControlManager::Direction DPadControlManager::directionOf(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_LEFT_ARROW:
        case KeyCode::KEY_DPAD_LEFT:
        case KeyCode::KEY_A:
            return Direction::Left;
        case KeyCode::KEY_RIGHT_ARROW:
        case KeyCode::KEY_DPAD_RIGHT:
        case KeyCode::KEY_D:
            return Direction::Right;
        case KeyCode::KEY_UP_ARROW:
        case KeyCode::KEY_DPAD_UP:
        case KeyCode::KEY_W:
            return Direction::Up;
        case KeyCode::KEY_DOWN_ARROW:
        case KeyCode::KEY_DPAD_DOWN:
        case KeyCode::KEY_S:
            return Direction::Down;
        default:
            return Direction::None;
    }
}

const std::string& DPadControlManager::neighbour(const ControlElementTree& node, Direction direction) {
    switch (direction) {
        case Direction::Left:
            return node.left;
        case Direction::Right:
            return node.right;
        case Direction::Up:
            return node.up;
        case Direction::Down:
            return node.down;
        case Direction::None:
            break;
    }
    return kEmpty;
}

// Takes a single step and does not ask whether the neighbour exists or is enabled; applyKey does
// that.
std::string DPadControlManager::findNext(const std::string& tag, const std::string& screen,
                                         KeyCode key) const {
    const ControlElementTree* node = getLinks(screen, tag);
    if (node == nullptr) {
        return {};
    }
    return neighbour(*node, directionOf(key));
}

bool DPadControlManager::canFocus(const std::string& screen, const std::string& tag) const {
    return isExists(screen, tag) && isElementEnabled(screen, tag);
}

void DPadControlManager::setRevealHandler(const std::string& screen, RevealHandler handler) {
    if (handler) {
        revealers_[screen] = std::move(handler);
    } else {
        revealers_.erase(screen);
    }
}

void DPadControlManager::reveal(const std::string& screen, const std::string& tag) {
    auto found = revealers_.find(screen);
    if (found != revealers_.end()) {
        // A copy: the handler may rebuild the screen's elements and with them its own registration.
        const RevealHandler handler = found->second;
        handler(tag);
    }
}

// The old indicator must go before the new one is shown: float indicators share one child name in
// the scene, so the reverse order would remove the new one. Focusing the same element again
// redraws its indicator, which may have moved.
void DPadControlManager::focus(DPadControlElement* element) {
    if (element == focused_) {
        if (element != nullptr && indicatorShown_) {
            element->makeSelected();
        }
        return;
    }
    if (focused_ != nullptr && indicatorShown_) {
        focused_->makeNotSelected();
    }
    focused_ = element;
    if (focused_ != nullptr) {
        // Remembered even while the indicator is hidden. Clearing the focus leaves this memory
        // alone, so the screen can return to the same control.
        lastFocused_[focused_->getScreen()] = focused_->getTag();
        if (indicatorShown_) {
            focused_->makeSelected();
        }
    }
}

void DPadControlManager::activateScreen(const std::string& screen) {
    watchTouches();
    // Stored even when nothing can take the focus, so that applyKey can try the screen again on a
    // later key.
    currentScreen_ = screen;
    std::string tag;
    auto last = lastFocused_.find(screen);
    // The last focused control wins over the default, but only while it exists and is enabled.
    if (last != lastFocused_.end() && canFocus(screen, last->second)) {
        tag = last->second;
    } else {
        const std::string def = getDefault(screen);
        if (!def.empty() && canFocus(screen, def)) {
            tag = def;
        }
    }
    focus(tag.empty() ? nullptr : getElement(screen, tag));
}

// Falls back to the screen's own choice when the control does not exist. A disabled control does
// get the focus here, and a press on it is then swallowed without running its action.
void DPadControlManager::activateControl(const std::string& screen, const std::string& tag) {
    if (!isExists(screen, tag)) {
        activateScreen(screen);
        return;
    }
    watchTouches();
    currentScreen_ = screen;
    focus(getElement(screen, tag));
}

std::string DPadControlManager::getActiveScreen() const {
    return focused_ != nullptr ? focused_->getScreen() : std::string();
}

std::string DPadControlManager::getActiveTag() const {
    return focused_ != nullptr ? focused_->getTag() : std::string();
}

// True means the key was used and the event stopped; on false the event is left for other
// listeners.
bool DPadControlManager::applyKey(KeyCode key, engine::Event* event) {
    if (!enabled_) {
        return false;
    }
    lastRemovedScreen_.clear();
    lastRemovedTag_.clear();
    const Direction direction = directionOf(key);
    const bool press = key == KeyCode::KEY_DPAD_CENTER || key == KeyCode::KEY_ENTER;
    if (direction == Direction::None && !press) {
        return false;
    }
    if (focused_ == nullptr && !currentScreen_.empty()) {
        // The focused element went away (its screen was rebuilt): find the screen's focus again.
        activateScreen(currentScreen_);
    }
    if (focused_ == nullptr) {
        return false;
    }
    if (!indicatorShown_) {
        // The first key after a touch shows where the focus is and does nothing else.
        indicatorShown_ = true;
        focused_->makeSelected();
        if (event != nullptr) {
            event->stopPropagation();
        }
        return true;
    }
    if (press) {
        if (event != nullptr) {
            event->stopPropagation();
        }
        if (isElementEnabled(focused_->getScreen(), focused_->getTag())) {
            // Comes last because the action may close the screen and destroy the focused element;
            // nothing reads focused_ afterwards.
            focused_->call();
        }
        return true;
    }
    // Copies: bringing the next element into view may rebuild (and so unregister) the focused one.
    const std::string screen = focused_->getScreen();
    const std::string from = focused_->getTag();
    // Guards against endless walks. If A leads to B, and disabled B and C lead to each other, the
    // walk notes B, then C, then meets B again and gives up. If C were enabled, it would take the
    // focus.
    std::set<std::string> seen{from};
    std::string next = findNext(from, screen, key);
    while (!next.empty()) {
        if (!isExists(screen, next)) {
            // A row scrolled out of a list has no element until it is scrolled back in.
            reveal(screen, next);
        }
        if (canFocus(screen, next)) {
            break;
        }
        if (!seen.insert(next).second) {
            // Round a loop of elements none of which can take the focus.
            next.clear();
            break;
        }
        next = findNext(next, screen, key);
    }
    // Coming back round to the start counts as no move.
    if (next.empty() || next == from) {
        return false;
    }
    // Partly shown elements scroll fully into view, their indicator with them.
    reveal(screen, next);
    // Looked up by name only now, because the reveal handler may have rebuilt the elements and
    // made an earlier pointer stale.
    DPadControlElement* target = canFocus(screen, next) ? getElement(screen, next) : nullptr;
    if (target == nullptr) {
        return false;
    }
    if (event != nullptr) {
        event->stopPropagation();
    }
    focus(target);
    return true;
}

void DPadControlManager::activeControlWasDeleted() {
    focused_ = nullptr;
}

// The focus stays where it was, so the next key shows the indicator at the same control.
void DPadControlManager::touchSeen() {
    if (!indicatorShown_) {
        return;
    }
    indicatorShown_ = false;
    if (focused_ != nullptr) {
        focused_->makeNotSelected();
    }
}

void DPadControlManager::watchTouches() {
    // The dispatcher holds the watch while it is registered; a count of one means a new director
    // (a restarted game) has none.
    if (touchWatch_ && touchWatch_->getReferenceCount() > 1) {
        return;
    }
    touchWatch_ = engine::EventListenerTouchOneByOne::create();
    // Looks the manager up instead of capturing it, so a watch that outlives the manager does
    // nothing. Returning false leaves the touch unclaimed, and the buttons still receive it.
    touchWatch_->onTouchBegan = [](engine::Touch*, engine::Event*) {
        if (DPadControlManager::exists()) {
            DPadControlManager::getInstance()->touchSeen();
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(
        touchWatch_, kTouchWatchPriority);
}
