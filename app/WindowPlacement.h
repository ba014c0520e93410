#pragma once

#include <optional>
#include <vector>

#include "app/FrameFit.h"

namespace engine {
class SettingsStore;
}

namespace app {

/// Where the game's window was on the desktop: its position and size in screen coordinates while it was
/// a window, and whether it was full screen.
struct WindowState {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

/// Share of the display's usable height a window opened at its default size may take.
inline constexpr double kDefaultWindowHeightShare = 0.9;

/// The window size to open on a display whose usable area (without panels and docks) is `usable`: the
/// tallest frame of `frames` (the resolution table) whose height is at most 90 % of the usable height and
/// whose width fits; of equally tall ones the nearest to the 9:16 design. When none fits, the smallest
/// frame scaled down to that height, keeping its shape.
PixelSize chooseDefaultWindowSize(const PixelRect& usable, const std::vector<PixelSize>& frames);

/// True when the window state's rectangle lies wholly inside one of the displays' usable areas.
bool fitsADisplay(const WindowState& state, const std::vector<PixelRect>& displays);

/// The window state kept in the settings, or nothing when none was kept (or it is not whole).
std::optional<WindowState> loadWindowState(const engine::SettingsStore& settings);
/// Keeps the window state in the settings (written at once).
void saveWindowState(engine::SettingsStore& settings, const WindowState& state);

}  // namespace app
