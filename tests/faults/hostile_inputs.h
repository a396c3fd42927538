#pragma once

#include <functional>
#include <string>
#include <vector>

// Files that have been damaged, or written to do harm.
//
// Each test tries a short round of them. VATREL_HOSTILE_INPUTS sets its length, and
// VATREL_HOSTILE_SEED the seed of its first input; the others follow on, so a failure, which names
// its seed, is repeated by a round of one. A seed gives the same input on every platform.

namespace vatrel::testing {

struct Sample {
    std::string content;
    std::vector<std::string> words{}; ///< those that mean something in this kind of file
};

/// Calls `attempt` with one mutation of the sample after another, until one of them fails the test.
/// An attempt that hangs ends the process, which then leaves its input in the company's folder.
void withHostileInputs(const Sample& sample, int shortRound,
                       const std::function<void(const std::string& input)>& attempt);

/// The bytes of a file of the source tree.
std::string sourceText(const std::string& relative);

} // namespace vatrel::testing
