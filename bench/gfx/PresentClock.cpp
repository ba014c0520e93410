// A clock preloaded into a drawing program (LD_PRELOAD) that times its frames at the present call, so two
// programs are timed the same way whatever their own frame counters say. It wraps SDL_RenderPresent and
// SDL_GL_SwapWindow: after a warm-up it counts the frames presented during a measuring window and ends the
// window with glFinish, so the time covers every frame fully drawn. Then it prints one line to stderr,
//   present-clock: fps=F frames=N seconds=S peak-rss-mb=M
// and ends the process. Settings from the environment:
//   PRESENT_CLOCK_SYNC     "finish": glFinish after every present; "none" (default): glFinish only every
//                          PRESENT_CLOCK_BOUND frames (default 8), which bounds the frames a driver may queue
//                          (on SDL's off-screen surface a present does nothing, so without a bound a
//                          software rasterizer piles up gigabytes of unfinished frames)
//   PRESENT_CLOCK_WARMUP   seconds before the window starts (default 1)
//   PRESENT_CLOCK_SECONDS  length of the window (default 3)
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end != text && value > 0.0 ? value : fallback;
}

struct PresentClock {
    bool finishEveryFrame = false;
    long bound = 8;
    double warmup = 1.0;
    double seconds = 3.0;
    bool measuring = false;
    long frames = 0;
    long sinceFinish = 0;
    Clock::time_point start;
    void (*finish)() = nullptr;

    PresentClock() {
        const char* sync = std::getenv("PRESENT_CLOCK_SYNC");
        finishEveryFrame = sync && std::strcmp(sync, "finish") == 0;
        bound = long(envNumber("PRESENT_CLOCK_BOUND", 8));
        warmup = envNumber("PRESENT_CLOCK_WARMUP", 1.0);
        seconds = envNumber("PRESENT_CLOCK_SECONDS", 3.0);
    }

    void glFinishNow() {
        if (!finish) {
            finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        if (finish) {
            finish();
        }
        sinceFinish = 0;
    }

    // Called after the program's own present returned.
    void presented() {
        ++sinceFinish;
        if (finishEveryFrame || sinceFinish >= bound) {
            glFinishNow();
        }
        const Clock::time_point now = Clock::now();
        if (start == Clock::time_point()) {
            start = now;
            return;
        }
        if (!measuring) {
            if (std::chrono::duration<double>(now - start).count() >= warmup) {
                glFinishNow();
                start = Clock::now();
                measuring = true;
                frames = 0;
            }
            return;
        }
        ++frames;
        if (std::chrono::duration<double>(now - start).count() < seconds) {
            return;
        }
        glFinishNow();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "present-clock: fps=%.2f frames=%ld seconds=%.3f peak-rss-mb=%.1f\n",
                     double(frames) / elapsed, frames, elapsed, double(usage.ru_maxrss) / 1024.0);
        std::fflush(stderr);
        std::fflush(stdout);
        _exit(0);
    }
};

// Set while SDL_RenderPresent runs, in case SDL swaps through the exported SDL_GL_SwapWindow itself.
bool gInRenderPresent = false;

PresentClock& presentClock() {
    static PresentClock clock;
    return clock;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    gInRenderPresent = true;
    real(renderer);
    gInRenderPresent = false;
    presentClock().presented();
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    real(window);
    if (!gInRenderPresent) {
        presentClock().presented();
    }
}
}
