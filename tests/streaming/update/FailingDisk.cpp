/*
 * Defines the C library's file-changing calls anew, so that calls from the program arrive here
 * first and can be made to fail. Each passes through Strikes, which runs the observer, counts the
 * change and decides; the call then goes on to the real function or returns -1 with errno set.
 */
#include "streaming/update/FailingDisk.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FailingDisk {
namespace {

// Being thread-local, this keeps other threads away from the plain variables below, which are read
// only while it is set.
thread_local bool armed = false;
std::function<void()> beforeChange;
Fault armedFault;
/// Changes until the fault; 0 or less once it has struck.
int countdown;

// Sockets, pipes and the standard streams are not counted, so logging to the console does not
// shift the `nth` change.
bool IsFile(int descriptor) {
    struct stat status {};
    return armed && descriptor > STDERR_FILENO && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// With Arm(Full, 2) the first change leaves 1 and passes, and the second reaches 0 and fails.
// After that, writes fail while renames pass.
bool Strikes(bool needsSpace) {
    if (!armed) return false;
    if (beforeChange) {
        // Changes made by the observer itself must neither count nor call it again.
        armed = false;
        beforeChange();
        armed = true;
    }
    if (--countdown > 0) return false;
    return countdown == 0 || (armedFault == Fault::Full && needsSpace);
}

int Failure() {
    errno = armedFault == Fault::Full ? ENOSPC : EIO;
    return -1;
}

template <class Function>
Function* Real(Function*, const char* name) {
    // RTLD_NEXT skips this definition, which would otherwise call itself.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

template <class Write>
ssize_t FailingWrite(int descriptor, size_t size, Write write) {
    if (!IsFile(descriptor) || !Strikes(true)) return write(size);
    if (countdown == 0) write(size / 2);
    return Failure();
}

}  // namespace

void Arm(Fault fault, int nth) {
    armedFault = fault;
    countdown = nth;
    armed = true;
}

void Observe(std::function<void()> observer) {
    // The count is too high to run out, so Disarm gives false after observing.
    Arm(Fault::IoError, INT_MAX);
    beforeChange = std::move(observer);
}

bool Disarm() {
    beforeChange = nullptr;
    return std::exchange(armed, false) && countdown <= 0;
}

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto real = Real(&write, "write");
    return FailingWrite(descriptor, size, [&](size_t count) { return real(descriptor, data, count); });
}

ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset) {
    static const auto real = Real(&pwrite, "pwrite");
    return FailingWrite(descriptor, size, [&](size_t count) { return real(descriptor, data, count, offset); });
}

int ftruncate(int descriptor, off_t length) noexcept {
    return Strikes(false) ? Failure() : Real(&ftruncate, "ftruncate")(descriptor, length);
}

int fdatasync(int /*descriptor*/) {
    // The tests never cut the power, so they need not wait for the disk.
    return Strikes(false) ? Failure() : 0;
}

int rename(const char* from, const char* to) noexcept {
    return Strikes(false) ? Failure() : Real(&rename, "rename")(from, to);
}

int remove(const char* path) noexcept {
    return Strikes(false) ? Failure() : Real(&remove, "remove")(path);
}

}  // extern "C"

}  // namespace FailingDisk
