/*
 * Keeps a name-to-rectangle map for the tutorial, filled by the screens and read by the lessons,
 * behind one lazily made instance. Registering a name again overwrites its entry, so a moved
 * element has to be registered anew. Lookups return copies and never add an entry.
 */
#include "game/tutorial/CoordinateCollector.h"

#include <cmath>
#include <memory>

#include "engine/scene/Node.h"

namespace {

std::unique_ptr<CoordinateCollector>& instance() {
    static std::unique_ptr<CoordinateCollector> collector;
    return collector;
}

}  // namespace

CoordinateCollector* CoordinateCollector::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<CoordinateCollector>();
    }
    return instance().get();
}

void CoordinateCollector::destroyInstance() {
    instance().reset();
}

void CoordinateCollector::registerCoords(const std::string& name, engine::Vec2 position, engine::Size size) {
    entries_[name] = Entry{name, position, size};
}

void CoordinateCollector::registerNode(const std::string& name, const engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    const engine::Size content = node->getContentSize();
    // Converting two opposite corners brings in the scales of the node and its parents. A mirrored
    // node can put b left of or below a, hence fabs: corners (300, 100) and (200, 180) give centre
    // (250, 140) and size 100 x 80.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(content.width, content.height));
    registerCoords(name, engine::Vec2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f),
                   engine::Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
}

engine::Vec2 CoordinateCollector::getCoords(const std::string& name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? engine::Vec2() : found->second.position;
}

engine::Size CoordinateCollector::getSize(const std::string& name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? engine::Size() : found->second.size;
}

CoordinateCollector::Entry CoordinateCollector::getEntry(const std::string& name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? Entry{} : found->second;
}
