#pragma once

#include "bench/jobs.h"

#include <filesystem>
#include <string>

// Processes of their own, started by the real menu server on a company's folder.

namespace vatrel::bench {

struct Timing {
    double seconds = 0;
    double growth = 0; ///< the time of the last tenth of the run over that of the first
    double peakMegabytes = 0;
    std::string boxes; ///< all that the user was told or asked
};

Timing timeJob(const std::filesystem::path& folder, Job job);

/// From the menu's launch of vatrel until the posting form is on screen; the median of a
/// few starts.
double startUpMilliseconds(const std::filesystem::path& folder);

} // namespace vatrel::bench
