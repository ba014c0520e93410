#pragma once

namespace engine {
class Node;
}  // namespace engine

/// A hint that costs nothing to ignore: when a fight starts and the reel has not turned for kIdleDelay
/// seconds, the reel's circular arrows show, turning, until the player turns the reel; then they go for the
/// rest of the fight. The fight's layer owns the hint, attaches the reel's arrow picture and reports every
/// frame of the fight. Main thread only.
class ReelHint {
  public:
    /// Seconds of a still reel before the arrows show.
    static constexpr float kIdleDelay = 1.5f;
    /// A turn of at least this many degrees counts as turning the reel (smaller ones are a finger resting).
    static constexpr float kTurnDegrees = 2.0f;
    /// Seconds the arrows take for one full turn.
    static constexpr float kSpinSeconds = 2.0f;

    /// Shows the hint with `arrows` (borrowed; null detaches). The picture must outlive the hint or be
    /// detached first; it is hidden now.
    void attach(engine::Node* arrows);
    /// A fight begins with the reel at `reelAngle` degrees.
    void begin(float reelAngle);
    /// One frame of `dt` seconds of the fight, the reel now at `reelAngle` degrees.
    void update(float dt, float reelAngle);
    /// The fight is over: the hint goes.
    void end();
    /// True while the arrows show.
    bool isShown() const { return shown_; }

  private:
    void show(bool shown);

    engine::Node* arrows_ = nullptr;
    bool running_ = false;
    bool reeled_ = false;
    bool shown_ = false;
    float idle_ = 0.0f;
    float lastAngle_ = 0.0f;
};
