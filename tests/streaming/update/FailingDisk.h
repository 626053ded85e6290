#pragma once

#include <functional>

/// Steps into this process's changes to files: writes, truncations, syncs, renames and deletions. It stands between the
/// program and the C library, so the code under test runs as it is shipped. Only the calling thread is affected.
namespace FailingDisk {

enum class Fault {
    /// That one change fails; a write stores its first half before it does.
    IoError,
    /// As `IoError`, and every later write fails too.
    Full,
};

/// Fails the `nth` change from now, counted from 1.
void Arm(Fault fault, int nth);
/// Calls `observer` before each change, when the files are as a kill at that moment would leave them.
void Observe(std::function<void()> observer);
/// Ends either. Gives whether the fault struck.
bool Disarm();

}  // namespace FailingDisk
