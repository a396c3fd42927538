#pragma once

#include "faults/child.h"

namespace vatrel::testing {

/// What a job does with its locks when a write is refused.
enum class Locks { MayStay, Released };

/// Does the job undisturbed and calls `undisturbed`. Then it does it again and again, from the same
/// books and in a child process, and each time interrupts it somewhere else:
/// - a write or a commit is refused;
/// - the process is killed just before a commit, or just after it;
/// - the menu goes, another desk keeps the database busy, the disk fills up, or the server drops
///   the connection.
///
/// On SQLite each fault strikes at every one of its places; on the server, which is slower, at a
/// spread of them. Each time the process must end and leave only whole movements, and a user who
/// was not killed must have been told the cause, unless the job was done all the same. The job's
/// locks are then cleared, and `interrupted` is called.
void interruptEverywhere(Company& company, const Job& job, Locks locks,
                         const std::function<void()>& undisturbed,
                         const std::function<void()>& interrupted);

} // namespace vatrel::testing
