#pragma once

#include <functional>
#include <string>

/// What the game reports about itself as it runs: state changes of the fishing scene, dialogs shown and
/// closed, catches, losses and warnings. The desktop app writes them to its trace and its built-in player
/// reads them; the game works the same with no hook set. Hooks are called on the main thread at the moment
/// the thing happens; the strings passed stay valid only during the call.
class GameEvents {
  public:
    /// A landed fish or collection item, with what it paid.
    struct Catch {
        int fishId = 0;      ///< FISH.ID_FISH, or the collection item's id when collectionItem is set
        int weight = 0;      ///< grams
        int size = 0;        ///< length in the unit of the SIZE columns
        int silver = 0;      ///< silver the catch pays
        int experience = 0;  ///< experience points it gives
        int stars = 0;       ///< 0..3
        int baitId = 0;      ///< the bait it took
        int locationId = 0;  ///< the water it came from
        bool collectionItem = false;
    };
    /// A hooked fish or collection item that got away.
    struct Loss {
        int fishId = 0;  ///< FISH.ID_FISH, or the collection item's id when collectionItem is set
        int weight = 0;  ///< grams, the weight it really had (the loss dialog shows it larger)
        int baitId = 0;      ///< the bait it took
        int locationId = 0;  ///< the water it was hooked in
        bool collectionItem = false;
        std::string broken;  ///< what broke ("line", "hook", ...; "" when nothing did)
    };

    /// What the bite draw chose as a wait for a bite began: the fish or collection item that takes the
    /// bait when the player waits for it (after a missed bite the wait begins again with a new draw, but
    /// nothing bites for the rest of that cast).
    struct Choice {
        int fishId = 0;  ///< FISH.ID_FISH, or the collection item's id when collectionItem is set
        int baitId = 0;
        int locationId = 0;
        bool collectionItem = false;
    };

    /// The scene entered `stateName` (its ST_ name) whose numeric value is `value`.
    std::function<void(const char* stateName, int value)> stateChanged;
    /// A dialog of class `dialogClass` was shown (true) or closed (false).
    std::function<void(const std::string& dialogClass, bool shown)> dialog;
    /// The draw chose what bites (not called when nothing can bite).
    std::function<void(const Choice& chosen)> chosen;
    /// A fish or item was landed.
    std::function<void(const Catch& caught)> caught;
    /// A fish or item got away.
    std::function<void(const Loss& lost)> lost;
    /// A warning was shown to the player.
    std::function<void(const std::string& text)> warning;

    /// The process's hooks.
    static GameEvents& get();
    /// Clears every hook (between tests).
    static void reset();
};
