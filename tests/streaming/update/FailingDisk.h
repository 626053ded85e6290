#pragma once

/// Makes one of this process's changes to files go wrong: a write, a truncation, a sync, a rename or a deletion.
/// It stands between the program and the C library, so the code under test runs as it is shipped.
namespace FailingDisk {

enum class Fault {
    /// The process ends on the spot, with `kKilled`.
    Kill,
    /// That one change fails; a write stores its first half before it does.
    IoError,
    /// As `IoError`, and every later write fails too.
    Full,
};

constexpr int kKilled = 86;

/// The `nth` change from now, counted from 1.
void Arm(Fault fault, int nth);
/// Gives whether the fault struck.
bool Disarm();

}  // namespace FailingDisk
