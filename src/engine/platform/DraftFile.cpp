#include "engine/platform/DraftFile.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

class DraftNames {
public:
    /// The lowest number is taken, so that what a killed run left behind is overwritten instead of piling up.
    std::string Claim(const std::string& path) {
        const std::lock_guard lock(mutex_);
        for (int number = 1;; ++number) {
            const auto [name, isFree] = inUse_.insert(Format("{0}.{1}.partial", path, number));
            if (isFree) return *name;
        }
    }

    void Release(const std::string& name) {
        const std::lock_guard lock(mutex_);
        inUse_.erase(name);
    }

private:
    std::mutex mutex_;
    std::set<std::string> inUse_;
};

}  // namespace

DraftFile::DraftFile(std::string path) : path_(std::move(path)) {
    // The system would cut the draft's name at a zero byte, and so write to the file itself.
    if (path_.empty() || path_.find('\0') != path_.npos) Fail(EINVAL);
    name_ = Immortal<DraftNames>().Claim(path_);
    file_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file_ >= 0) return;
    const int reason = errno;
    Immortal<DraftNames>().Release(name_);
    Fail(reason);
}

DraftFile::~DraftFile() {
    close(file_);
    if (!committed_) unlink(name_.c_str());
    Immortal<DraftNames>().Release(name_);
}

void DraftFile::Write(ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) Fail(errno);
        if (written > 0) bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void DraftFile::Commit() {
    if (fdatasync(file_) != 0 || std::rename(name_.c_str(), path_.c_str()) != 0) Fail(errno);
    committed_ = true;
}

void DraftFile::Fail(int reason) const {
    throw Error(Format("cannot write {0}: {1}", path_, std::generic_category().message(reason)));
}

}  // namespace Vessa
