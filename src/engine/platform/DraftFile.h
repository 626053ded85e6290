#pragma once

#include <string>

#include "engine/base/Bytes.h"

namespace Vessa {

/// A file on its way to `path`. It is written beside that name and takes it only in `Commit`, so the file there is
/// whole or as it was. Drafts for one path, on any threads, keep apart. A failure raises an `Error`.
class DraftFile {
public:
    /// The folder must exist.
    explicit DraftFile(std::string path);
    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;
    /// Leaves nothing behind unless it was committed.
    ~DraftFile();

    void Write(ByteSpan bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int reason) const;

    std::string path_;
    std::string name_;
    int file_ = -1;
    bool committed_ = false;
};

}  // namespace Vessa
