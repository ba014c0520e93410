#pragma once

/// Totals of one session for the analytics: money spent and earned, casts and catches. The fishing scene
/// creates it when it has entered and destroys it at the end; report() sends the totals as events of the
/// categories "2BALANCE_LOCAL" and "GAME_STAT_REPORT" (which the white list keeps from the host).
class gaAgregateCounter {
  public:
    /// The counter, created on first use.
    static gaAgregateCounter* getInstance();
    /// The counter if it exists, else null (never creates it).
    static gaAgregateCounter* peekInstance();
    static void destroyInstance();

    /// Gold or silver taken from the purse (amount > 0).
    void addGoldSpent(int amount) { goldSpent += amount; }
    void addSilverSpent(int amount) { silverSpent += amount; }
    /// Gold or silver paid for a consumable (lure, bait, hook, line): the balance of consumables drops.
    void addConsumablePrice(bool gold, int price) { (gold ? consumablesGold : consumablesSilver) -= price; }
    /// Gold earned as a quest reward.
    void addQuestGold(int amount) { questGold += amount; }
    /// Gold or silver taken as a catch reward.
    void addCatchGold(int amount) { catchGold += amount; }
    void addCatchSilver(int amount) { catchSilver += amount; }
    void addCast() { ++casts; }
    void addCatch() { ++catches; }

    /// Logs every total as an event (gaLogEvent).
    void report() const;

    int goldSpent = 0;
    int silverSpent = 0;
    int consumablesGold = 0;
    int consumablesSilver = 0;
    int questGold = 0;
    int catchGold = 0;
    int catchSilver = 0;
    int casts = 0;
    int catches = 0;

    gaAgregateCounter(const gaAgregateCounter&) = delete;
    gaAgregateCounter& operator=(const gaAgregateCounter&) = delete;

  private:
    gaAgregateCounter() = default;
};
