#pragma once

#include <utility>

/// The rewarded video: offered at most once every ten minutes (the first time one minute after start),
/// played by the host's advertising, each completed video paying one gold and ten silver. A singleton
/// created on first use that lives for the run.
class TarvoAdsManager {
  public:
    /// Seconds between two offers.
    static constexpr float kOfferInterval = 600.0f;
    /// Seconds counted at start, so the first offer comes after one minute.
    static constexpr float kStartCounter = 540.0f;

    /// The manager, created on first use.
    static TarvoAdsManager* getInstance();
    /// Destroys the manager (between tests); the next getInstance starts the counter again.
    static void destroyInstance();

    /// Adds the frame time (seconds); the fishing scene calls it every frame.
    void update(float dt);
    /// True when ten minutes have passed since the last offer and the host has a video ready.
    bool isRewardedAvailable() const;
    /// Restarts the ten minutes and asks the host to play a video when one is ready.
    void showOffers();
    /// Collects the rewards the host reports: n rewards credit n gold and 10·n silver and return
    /// (n, 10·n); (0, 0) when there are none.
    std::pair<int, int> checkReward();
    /// Seconds since the last offer.
    float getCounter() const { return counter_; }

    TarvoAdsManager(const TarvoAdsManager&) = delete;
    TarvoAdsManager& operator=(const TarvoAdsManager&) = delete;
    ~TarvoAdsManager();

  private:
    TarvoAdsManager() = default;

    float counter_ = kStartCounter;
};
