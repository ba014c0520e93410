#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/DrawNode.h"
#include "engine/scene/Node.h"

namespace demo {

/// One feature of the engine shown in a panel of the demo. Every example has the same skeleton: init
/// builds its nodes inside the panel, update moves them every frame, draw adds shapes to the panel's
/// overlay (cleared before each frame).
class DemoExample {
  public:
    virtual ~DemoExample() = default;
    /// The caption shown above the panel.
    virtual std::string title() const = 0;
    /// Builds the example in `panel` (a node of `size` points, origin at its lower left). False on failure.
    virtual bool init(engine::Node* panel, engine::Size size) = 0;
    /// Advances by `dt` seconds.
    virtual void update(float dt) {}
    /// Adds this frame's shapes to `overlay` (in panel space).
    virtual void draw(engine::DrawNode& overlay) {}
};

/// Every example, in panel order. `assets` is the folder the demo's generated files are in.
std::vector<std::unique_ptr<DemoExample>> makeExamples(const std::string& assets);

/// Draws the demo's pictures (a sprite sheet and a bitmap font) into `folder` and loads the sheet into the
/// frame cache. False when a file cannot be written.
bool makeDemoAssets(const std::string& folder, const std::string& fontFile);

/// The TrueType font the demo writes with.
inline constexpr const char* kDemoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace demo
