/*
 * Chooses the size of a desktop window and keeps its placement in the settings store. The two size
 * checks work on their arguments alone, so they can run in any order and keep no state. Loading
 * and saving share the five keys below, which must stay the same in both directions, and saving
 * starts with a load so that it can compare the stored placement with the new one.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SettingsStore.h"

namespace app {

namespace {

constexpr double kDesignShape = 9.0 / 16.0;

const char* const kKeyX = "desktop.window.x";
const char* const kKeyY = "desktop.window.y";
const char* const kKeyWidth = "desktop.window.width";
const char* const kKeyHeight = "desktop.window.height";
const char* const kKeyFullscreen = "desktop.window.fullscreen";

}  // namespace

PixelSize chooseDefaultWindowSize(const PixelRect& usable, const std::vector<PixelSize>& frames) {
    // Rounded down so that the limit is not exceeded: a usable height of 1055 gives 949.5 and so
    // 949.
    const int tallest = int(std::floor(usable.height * kDefaultWindowHeightShare));
    const PixelSize* best = nullptr;
    auto shapeError = [](const PixelSize& s) { return std::fabs(double(s.width) / s.height - kDesignShape); };
    for (const PixelSize& frame : frames) {
        if (frame.height > tallest || frame.width > usable.width || frame.height <= 0) {
            continue;
        }
        // Height decides first and shape only breaks ties. At 960 high, 540 wide has an error of 0
        // and beats 640 wide with about 0.10. On a full tie the earlier frame stays.
        if (!best || frame.height > best->height ||
            (frame.height == best->height && shapeError(frame) < shapeError(*best))) {
            best = &frame;
        }
    }
    if (best) {
        return *best;
    }
    // A display smaller than every frame: the smallest one, scaled down to fit.
    const auto smallest = std::min_element(
        frames.begin(), frames.end(),
        [](const PixelSize& a, const PixelSize& b) { return a.width * a.height < b.width * b.height; });
    // An empty list makes min_element return end(), which must not be dereferenced below. Either
    // case yields the usable area itself, at least 1 x 1.
    if (smallest == frames.end() || tallest <= 0) {
        return {std::max(usable.width, 1), std::max(usable.height, 1)};
    }
    // The smaller ratio keeps both sides within bounds. With 400 x 500 usable and a 540 x 960
    // frame, the ratios are 450/960 = 0.469 and 400/540 = 0.741, so the window becomes 253 x 450.
    const double scale = std::min(double(tallest) / smallest->height, double(usable.width) / smallest->width);
    return {std::max(1, int(std::floor(smallest->width * scale))),
            std::max(1, int(std::floor(smallest->height * scale)))};
}

bool fitsADisplay(const WindowState& state, const std::vector<PixelRect>& displays) {
    if (state.width <= 0 || state.height <= 0) {
        return false;
    }
    // Edges may touch: on a display from 0 to 1920, x = 1400 with width 520 still fits, x = 1401
    // does not. A window spread over two displays fits neither.
    return std::any_of(displays.begin(), displays.end(), [&](const PixelRect& d) {
        return state.x >= d.x && state.y >= d.y && state.x + state.width <= d.x + d.width &&
               state.y + state.height <= d.y + d.height;
    });
}

std::optional<WindowState> loadWindowState(const engine::SettingsStore& settings) {
    for (const char* key : {kKeyX, kKeyY, kKeyWidth, kKeyHeight, kKeyFullscreen}) {
        if (!settings.hasKey(key)) {
            return std::nullopt;
        }
    }
    WindowState state;
    state.x = settings.getIntegerForKey(kKeyX);
    state.y = settings.getIntegerForKey(kKeyY);
    state.width = settings.getIntegerForKey(kKeyWidth);
    state.height = settings.getIntegerForKey(kKeyHeight);
    state.fullscreen = settings.getBoolForKey(kKeyFullscreen);
    return state;
}

void saveWindowState(engine::SettingsStore& settings, const WindowState& state) {
    // An empty optional is unequal to every state, so the first save always goes through to the
    // writes.
    if (loadWindowState(settings) == state) {
        return;  // every change writes the settings file; an unmoved window writes nothing
    }
    settings.setIntegerForKey(kKeyX, state.x);
    settings.setIntegerForKey(kKeyY, state.y);
    settings.setIntegerForKey(kKeyWidth, state.width);
    settings.setIntegerForKey(kKeyHeight, state.height);
    settings.setBoolForKey(kKeyFullscreen, state.fullscreen);
}

}  // namespace app
