/*
 * Pure arithmetic that places a game frame in a window and converts points between the two.
 * chooseFrameSize picks the frame's pixels, fitFrame centres a frame in the drawable and records
 * all sizes in a FrameFit, and the two point functions read that record to map in opposite
 * directions. windowToFrame measures y from the frame's top, frameFractionToWindow from its
 * bottom.
 */
#include "app/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace app {

bool FrameFit::fillsWindow() const {
    return frameWidth == drawableWidth && frameHeight == drawableHeight &&
           shown == PixelRect{0, 0, drawableWidth, drawableHeight};
}

PixelSize chooseFrameSize(int width, int height, double narrowest, double widest) {
    if (width <= 0 || height <= 0) {
        return {std::max(width, 0), std::max(height, 0)};
    }
    const double shape = double(width) / height;
    if (shape > widest) {
        // Rounded down so the shape does not exceed the limit: 1920x1080 with widest 0.75 gives
        // 810x1080.
        return {std::max(1, int(std::floor(height * widest))), height};
    }
    if (shape < narrowest) {
        return {width, std::max(1, int(std::floor(width / narrowest)))};
    }
    return {width, height};
}

PixelSize scaleFrame(PixelSize frame, double scale) {
    return {std::max(1, int(std::lround(frame.width * scale))),
            std::max(1, int(std::lround(frame.height * scale)))};
}

FrameFit fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight) {
    FrameFit fit{windowWidth, windowHeight, drawableWidth, drawableHeight, frameWidth, frameHeight, {}};
    // The shown rectangle stays empty here, which windowToFrame checks before dividing by its
    // sides.
    if (frameWidth <= 0 || frameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
        return fit;
    }
    // The smaller ratio wins so neither side is cut. A 720x1280 frame in a 1920x1080 drawable gets
    // 0.84375 and is shown as 608x1080 at x = 656.
    const double scale = std::min(double(drawableWidth) / frameWidth, double(drawableHeight) / frameHeight);
    const int width = std::clamp(int(std::lround(frameWidth * scale)), 1, drawableWidth);
    const int height = std::clamp(int(std::lround(frameHeight * scale)), 1, drawableHeight);
    fit.shown = {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
    return fit;
}

std::optional<PixelPoint> windowToFrame(const FrameFit& fit, double x, double y, bool clamp) {
    if (fit.windowWidth <= 0 || fit.windowHeight <= 0 || fit.shown.width <= 0 || fit.shown.height <= 0) {
        return std::nullopt;
    }
    // Window coordinates to drawable pixels, then into the shown rectangle.
    double px = x * fit.drawableWidth / fit.windowWidth - fit.shown.x;
    double py = y * fit.drawableHeight / fit.windowHeight - fit.shown.y;
    const bool inside = px >= 0 && px < fit.shown.width && py >= 0 && py < fit.shown.height;
    if (!inside && !clamp) {
        return std::nullopt;
    }
    // The far edge is included, so a clamped point can equal frameWidth or frameHeight, one past
    // the last pixel index.
    px = std::clamp(px, 0.0, double(fit.shown.width));
    py = std::clamp(py, 0.0, double(fit.shown.height));
    return PixelPoint{px * fit.frameWidth / fit.shown.width, py * fit.frameHeight / fit.shown.height};
}

PixelPoint frameFractionToWindow(const FrameFit& fit, double fx, double fy) {
    if (fit.drawableWidth <= 0 || fit.drawableHeight <= 0) {
        return {};
    }
    const double px = fit.shown.x + fx * fit.shown.width;
    // fy counts upwards while the rectangle counts downwards, hence 1 - fy.
    const double py = fit.shown.y + (1.0 - fy) * fit.shown.height;
    return {px * fit.windowWidth / fit.drawableWidth, py * fit.windowHeight / fit.drawableHeight};
}

}  // namespace app
