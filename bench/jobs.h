#pragma once

#include "context/context.h"

namespace vatrel::bench {

enum class Job { Posting, Reversal, Import };

/// In the company's folder; the import wants its tables file beside it.
inline constexpr const char* movementFile = "MovPN1.txt";
inline constexpr const char* tablesFile = "MovPN1Tab.txt";

/// Does what the job's form does on "Conferma", for the whole accounting year.
void runJob(Job job, Context& context);

/// The benchmark and the timed program speak through these values of the menu.
namespace menuValue {
inline constexpr const char* job = "Bench.Job";
inline constexpr const char* boxes = "Bench.Boxes";
inline constexpr const char* seconds = "Bench.Seconds";
inline constexpr const char* growth = "Bench.Growth";
inline constexpr const char* peakMegabytes = "Bench.PeakMegabytes";
} // namespace menuValue

} // namespace vatrel::bench
