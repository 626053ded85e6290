#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Vessa {

struct HttpOptions {
    /// Names and values. A line break in either fails the request.
    std::vector<std::pair<std::string, std::string>> headers = {};
    /// Real seconds for the whole request; 0 sets no limit.
    float timeout = 0;
    /// Real seconds without a byte in either direction; 0 sets no limit.
    float stallTimeout = 0;
    /// Writes the reply to this path instead of keeping it. The folder is created; the file appears, or is replaced,
    /// only when the request has succeeded.
    std::string saveTo = {};
    /// A longer reply fails, unless it goes to a file.
    std::size_t maxBodySize = 512 << 20;
    /// Also takes "file://<path>", "jar:file://<zip>!/<entry>" and plain absolute paths, all without escapes. Never set
    /// it for an address that comes from outside. Redirects lead to http or https only, whatever this says.
    bool allowLocalFiles = false;
};

}  // namespace Vessa
