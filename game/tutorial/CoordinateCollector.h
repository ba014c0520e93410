#pragma once

#include <map>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

/// Where the tutorial finds the game's screen elements: an ordered map from an element's name (the screen's
/// own, such as "LayerBotMenu::bg" or "LayerTarget::target") to its centre in world points and its size.
/// Screens register their elements when they build or move them; lessons read them to place holes and
/// speech. A singleton created on first use that lives for the run (destroyInstance between tests). Main
/// thread only.
class CoordinateCollector {
  public:
    struct Entry {
        std::string name;
        engine::Vec2 position;  ///< the element's centre, world points
        engine::Size size;      ///< points, scale included
    };

    static CoordinateCollector* getInstance();
    static void destroyInstance();

    /// Stores (or replaces) the entry of `name`.
    void registerCoords(const std::string& name, engine::Vec2 position, engine::Size size);
    /// Stores `node`'s centre and size as the screen shows them now (the transforms of its parents and its
    /// own scale included); nothing for null. The one line a screen adds after placing an element.
    void registerNode(const std::string& name, const engine::Node* node);
    /// (0, 0) when `name` is not registered.
    engine::Vec2 getCoords(const std::string& name) const;
    /// Zero when `name` is not registered.
    engine::Size getSize(const std::string& name) const;
    /// An empty entry when `name` is not registered.
    Entry getEntry(const std::string& name) const;
    bool hasEntry(const std::string& name) const { return entries_.count(name) != 0; }

  private:
    std::map<std::string, Entry> entries_;
};
