#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// Timing and memory figures of one run, for the benchmarks (--stats): when the first frame was done,
/// how long frames took (all of them, and those run during a fight), and the peak memory. Main thread only.
class RunStats {
  public:
    /// The moment the process started, as near as the program can tell (its first static initialiser).
    static std::chrono::steady_clock::time_point processStart();

    /// Records one frame's duration in seconds; `fighting` when the scene was in the fight.
    void addFrame(double seconds, bool fighting);
    /// Marks the end of the first frame (the first call counts).
    void markFirstFrame();

    /// The report, one "key=value" per line with a "stats: " prefix: first-frame-ms (since processStart),
    /// first-frame-epoch-ns (wall clock, for a parent process that timed the start), frames, frame-median-ms,
    /// fight-frames, fight-median-ms, fight-p95-ms, peak-rss-mb.
    std::string report() const;

    /// The median and the 95th percentile of `values` (0 for none); `values` is reordered.
    static double median(std::vector<double>& values);
    static double percentile95(std::vector<double>& values);

  private:
    std::vector<double> frames_;
    std::vector<double> fightFrames_;
    bool firstFrameSeen_ = false;
    double firstFrameMs_ = 0.0;
    std::int64_t firstFrameEpochNs_ = 0;
};

}  // namespace app
