#pragma once

#include <span>

/// When the game's process-wide objects end, in one place. The singletons are still made on first use (the
/// game data when the loading scene has entered, the sounder when the scene first asks, ...); this table
/// decides the one order in which they are taken down, and the one reset that puts a test's process back
/// as it was at start. A new singleton adds its row here. Main thread only.
class GameLifetime {
  public:
    /// One process-wide object of the game: its class name and what takes it down (the next use makes a
    /// new one).
    struct Singleton {
        const char* name;
        void (*destroy)();
    };

    /// The game's singletons in the order the end of a run takes them down, once the fishing scene has left
    /// the stage: first those that work on the game data (the rewarded-video clock, the echo sounder, the
    /// bite pattern, the analytics stopwatches and totals, the sign-in state), then the game data itself
    /// (closing the databases asks the host for a backup), then the sound (silenced, music stopped,
    /// released), the language table and the font choice. Static storage.
    static std::span<const Singleton> getSingletons();

    /// Takes every singleton down in the order of getSingletons. GameApp's destructor calls it after the
    /// fishing scene is down; calling it again, or with singletons never made, is harmless.
    static void destroyAll();

    /// For tests: the whole process back to its state at start, in this order: the screens' sheets (their
    /// decodes joined), the director (its scenes leave the stage while the game data is still open), the
    /// engine's HTTP client, destroyAll, the loading scene's process values and the content database's
    /// language, every hook and host callback, the game's clock and random seed, the engine's audio, picture
    /// and text caches, settings store, files and language override, and last the host (so that everything
    /// before it still reached the test's host).
    /// Per-cast values of the fishing classes are not process-wide objects and are not reset here.
    static void resetAll();
};
