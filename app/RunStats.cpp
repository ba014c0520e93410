/*
 * Collects one run's frame times and its first-frame moment, then turns them into a text report.
 * addFrame() only appends, so the work of finding medians falls in report(), which also asks the
 * system for the peak memory. A run that never calls markFirstFrame() reports 0 for both
 * first-frame figures.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Taken while the program's statics are set up, before main.
const std::chrono::steady_clock::time_point gProcessStart = std::chrono::steady_clock::now();

}  // namespace

std::chrono::steady_clock::time_point RunStats::processStart() {
    return gProcessStart;
}

void RunStats::addFrame(double seconds, bool fighting) {
    frames_.push_back(seconds);
    if (fighting) {
        fightFrames_.push_back(seconds);
    }
}

void RunStats::markFirstFrame() {
    if (firstFrameSeen_) {
        return;
    }
    firstFrameSeen_ = true;
    // The elapsed time comes from the steady clock, which wall-clock adjustments cannot shift; the
    // epoch stamp below needs the system clock so that another process can compare it.
    firstFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart()).count();
    firstFrameEpochNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
}

double RunStats::median(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    // For an even count this is the upper of the two middle values, not their average: 4 frames
    // give index 2.
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(middle), values.end());
    return values[middle];
}

double RunStats::percentile95(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    // 20 values give index 19, the largest; 100 values give index 95.
    const size_t index = std::min(values.size() - 1, values.size() * 95 / 100);
    std::nth_element(values.begin(), values.begin() + long(index), values.end());
    return values[index];
}

std::string RunStats::report() const {
    // Selection reorders its input, so it runs on copies and the recorded frames keep their order.
    std::vector<double> all = frames_;
    std::vector<double> fight = fightFrames_;
    std::vector<double> fight95 = fightFrames_;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    char text[512];
    // Seconds are printed as milliseconds; ru_maxrss, which Linux gives in kilobytes, as
    // megabytes.
    std::snprintf(text, sizeof text,
                  "stats: first-frame-ms=%.1f\nstats: first-frame-epoch-ns=%lld\nstats: frames=%zu\n"
                  "stats: frame-median-ms=%.3f\nstats: fight-frames=%zu\nstats: fight-median-ms=%.3f\n"
                  "stats: fight-p95-ms=%.3f\nstats: peak-rss-mb=%.1f\n",
                  firstFrameMs_, static_cast<long long>(firstFrameEpochNs_), frames_.size(),
                  median(all) * 1000.0, fightFrames_.size(), median(fight) * 1000.0,
                  percentile95(fight95) * 1000.0, double(usage.ru_maxrss) / 1024.0);
    return text;
}

}  // namespace app
