/*
 * Measures each frame's real time for the per-scene statistics, excluding time spent waiting for
 * the display's pace. It also derives refresh intervals and prints and writes the summary table.
 */
#include "app/FrameBookkeeping.h"

#include <fstream>
#include <iostream>

namespace Mossden {

void FrameBookkeeping::recordStatsTo(const std::string& path) {
    // An hour at 60 frames per second; later frames are counted as dropped.
    constexpr std::size_t FRAME_CAPACITY = 60 * 60 * 60;
    stats = std::make_unique<FrameStats>(FRAME_CAPACITY);
    statsPath = path;
}

void FrameBookkeeping::frameBegins(int sceneIndex) {
    // The engine's frame times come in whole milliseconds; ours are finer.
    const bool firstFrame = lastFrameStart.time_since_epoch().count() == 0;
    const auto now = std::chrono::steady_clock::now();
    // Starts 20 ms apart with a 4 ms paced wait record 16 ms. A negative scene index records
    // nothing.
    if (stats && !firstFrame && sceneIndex >= 0)
        stats->record(sceneIndex, std::chrono::duration<double, std::milli>(now - lastFrameStart - pacedWait).count(),
                      sceneBuilt);
    lastFrameStart = now;
    pacedWait = {};
    // The first frame keeps the flag, so a scene built before the loop marks it as the change
    // frame.
    if (!firstFrame) sceneBuilt = false;
}

std::chrono::steady_clock::duration FrameBookkeeping::refreshInterval(int hertz) {
    constexpr int MIN_HERTZ = 24, MAX_HERTZ = 500, USUAL_HERTZ = 60;
    // 144 Hz gives about 6.94 ms; 0 or 1000 Hz fall back to 60 Hz, about 16.67 ms.
    if (hertz < MIN_HERTZ || hertz > MAX_HERTZ) hertz = USUAL_HERTZ;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hertz));
}

void FrameBookkeeping::writeStats() const {
    if (!stats) return;
    const std::string table = FrameStats::table(stats->summarise());
    std::cout << "Frame times per scene (scene changes apart):\n" << table;
    if (stats->dropped() > 0) std::cout << stats->dropped() << " frames beyond the buffer not counted" << std::endl;
    std::ofstream out(statsPath);
    out << table;
    // The table has already been printed even when the file cannot be written.
    if (!out) std::cout << "Could not write frame times to '" << statsPath << "'" << std::endl;
}

}  // namespace Mossden
