/*
 * Opens the game's GL view, windowed or offscreen, and keeps a fixed-size frame placed inside it
 * as the window changes. Opening first settles the window's geometry from settings or display
 * bounds, then creates the view, then derives the frame from the drawable really obtained. Later
 * resizes and full screen switches only recompute the fit, which goes to the listener and to the
 * view's layout. The remembered window state is shared by placement, events and the full screen
 * switch, and is written to settings only when keepState is called.
 */
#include "app/DesktopWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/gfx/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "game/shell/GameApp.h"

namespace app {

namespace {

// The bars beside the frame: the deep water of the lake at dusk.
constexpr float kBarColor[3] = {0.04f, 0.10f, 0.14f};
const char* const kRenderScaleKey = "desktop.render.scale";

bool isFullscreenKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT));
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Setup& setup, engine::SettingsStore* settings,
                                                   std::string& error) {
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    engine::GLViewOptions options;
    options.width = setup.width;
    options.height = setup.height;
    options.offscreen = setup.offscreen;
    window->windowed_ = !setup.offscreen;
    // Without settings, or offscreen, the view is created at exactly the setup's width and height.
    if (window->windowed_ && settings) {
        window->place(setup, *settings, options);
    }
    window->view_ = engine::GLView::create(options);
    if (!window->view_) {
        error = "no OpenGL window could be opened (try --headless)";
        return nullptr;
    }
    // The frame is taken from the drawable after creation, since full screen or high DPI can make
    // it differ from the size requested.
    const engine::Size drawable = window->view_->getDrawablePixels();
    window->frame_ = framePixelsFor(int(drawable.width), int(drawable.height));
    window->renderPixels_ =
        setup.renderScale < 1.f ? scaleFrame(window->frame_, setup.renderScale) : window->frame_;
    // No fit listener can be set yet, so this first placement is not announced; the owner reads it
    // through getFit.
    if (!window->placeFrame()) {
        error = "no frame buffer for the game's frame could be made";
        return nullptr;
    }
    if (window->windowed_) {
        window->rememberState();
    }
    return window;
}

DesktopWindow::~DesktopWindow() = default;

// Finds the narrowest and widest width-to-height ratios in the resolution table and lets
// chooseFrameSize work within them. The cast to double matters: a 720 by 1280 row gives 0.5625,
// where integer division would give 0.
PixelSize DesktopWindow::framePixelsFor(int width, int height) {
    double narrowest = 1e9, widest = 0.0;
    for (const GameApp::Resolution& row : GameApp::getResolutionTable()) {
        narrowest = std::min(narrowest, double(row.width) / row.height);
        widest = std::max(widest, double(row.width) / row.height);
    }
    return chooseFrameSize(width, height, narrowest, widest);
}

// Fills in the view options before the view exists, so video is started here just to query the
// displays. Each return leaves the options not yet changed at the setup's values.
void DesktopWindow::place(const Setup& setup, engine::SettingsStore& settings, engine::GLViewOptions& view) {
    view.resizable = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return;  // the view reports why no window can be opened
    }
    std::vector<PixelRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    // Balances the init above; SDL counts these calls per subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const std::optional<WindowState> kept = loadWindowState(settings);
    if (setup.sizeGiven) {
        return;
    }
    // A kept place is used only if it fits a current display, so a window last seen on an
    // unplugged monitor falls through to the default size.
    if (kept && fitsADisplay(*kept, displays)) {
        view.x = kept->x;
        view.y = kept->y;
        view.width = kept->width;
        view.height = kept->height;
        view.fullscreen = kept->fullscreen;
        // Copied even when starting full screen, so that leaving full screen later has a windowed
        // size and place to return to.
        state_ = *kept;
    } else if (!displays.empty()) {
        std::vector<PixelSize> frames;
        for (const GameApp::Resolution& row : GameApp::getResolutionTable()) {
            frames.push_back({int(row.width), int(row.height)});
        }
        const PixelSize size = chooseDefaultWindowSize(displays.front(), frames);
        view.width = size.width;
        view.height = size.height;
    }
}

bool DesktopWindow::placeFrame() {
    const engine::Size drawable = view_->getDrawablePixels();
    int windowWidth = int(drawable.width), windowHeight = int(drawable.height);
    if (windowed_) {
        // Mouse positions are in the window's own units, which a high-DPI drawable exceeds.
        SDL_GetWindowSize(view_->getWindow(), &windowWidth, &windowHeight);
    }
    // Both sizes are passed because they can differ: a 720 by 1280 window may have a 1440 by 2560
    // drawable, with the mouse in the former and drawing in the latter.
    fit_ = fitFrame(frame_.width, frame_.height, windowWidth, windowHeight, int(drawable.width),
                    int(drawable.height));
    if (fitListener_) {
        fitListener_(fit_);
    }
    return view_->setFrameLayout(renderPixels_.width, renderPixels_.height, fit_.shown.x, fit_.shown.y,
                                 fit_.shown.width, fit_.shown.height, kBarColor);
}

bool DesktopWindow::handleEvent(const SDL_Event& event) {
    if (!windowed_) {
        return false;
    }
    // Key releases and repeats are consumed too, so the game never sees half of the shortcut and
    // holding the key switches only once.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && isFullscreenKey(event)) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            toggleFullscreen();
        }
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        view_->updateDrawableSize();
        placeFrame();
        rememberState();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MOVED) {
        rememberState();
    }
    return false;
}

void DesktopWindow::toggleFullscreen() {
    const bool leaving = view_->isFullscreen();
    if (view_->setFullscreen(!leaving)) {
        // Uses the state recorded before full screen, which rememberState leaves untouched while
        // full screen lasts.
        if (leaving && state_.width > 0 && state_.height > 0) {
            // Back to the window as it was, also when the game started full screen.
            SDL_SetWindowSize(view_->getWindow(), state_.width, state_.height);
            SDL_SetWindowPosition(view_->getWindow(), state_.x, state_.y);
        }
        view_->updateDrawableSize();
        placeFrame();
        state_.fullscreen = view_->isFullscreen();
    }
}

// The place and size of the window as a window; while full screen only the flag changes.
void DesktopWindow::rememberState() {
    SDL_Window* window = view_->getWindow();
    state_.fullscreen = view_->isFullscreen();
    const Uint32 flags = SDL_GetWindowFlags(window);
    // Minimized and maximized geometry is skipped as well, keeping the last normal size and place.
    if (state_.fullscreen || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        return;
    }
    SDL_GetWindowPosition(window, &state_.x, &state_.y);
    SDL_GetWindowSize(window, &state_.width, &state_.height);
}

float DesktopWindow::chooseRenderScale(float given, engine::SettingsStore& settings) {
    if (given > 0.f) {
        char text[32];
        // Six significant digits hide float noise: 0.1f is stored as "0.1".
        std::snprintf(text, sizeof text, "%g", double(given));
        settings.setStringForKey(kRenderScaleKey, text);
        return given;
    }
    if (!settings.hasKey(kRenderScaleKey)) {
        return 1.f;
    }
    const std::string kept = settings.getStringForKey(kRenderScaleKey);
    float scale = 1.f;
    // An empty result means the text was accepted and scale was set.
    if (std::string why = parseRenderScale(kept, scale); !why.empty()) {
        engine::log("DesktopWindow: the kept render scale %s; drawing at full size", why.c_str());
        return 1.f;
    }
    return scale;
}

void DesktopWindow::keepState(engine::SettingsStore& settings) {
    if (!windowed_) {
        return;
    }
    // Refreshes the state first, so a change whose event was not handled yet is still saved.
    rememberState();
    saveWindowState(settings, state_);
}

}  // namespace app
