#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One finger (or the mouse) on the screen, from press to release. Locations are scene points (origin at
/// the lower left, y up). The dispatcher owns it; a listener may keep a reference while the touch lasts.
class Touch : public Ref {
  public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    /// The platform's id of the finger; unique among the touches down at the same time.
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    /// The location before the latest move.
    Vec2 getPreviousLocation() const { return previous_; }
    /// Where the touch went down.
    Vec2 getStartLocation() const { return start_; }
    /// The latest move (location - previous location).
    Vec2 getDelta() const { return location_ - previous_; }
    /// Records a move to `location`.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace engine
