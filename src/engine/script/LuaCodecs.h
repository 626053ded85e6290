#pragma once

// The two built-in modules, which scripts get with `require`. docs/script-toolbox.md describes them.

#include <cstddef>

#include "engine/base/Error.h"

struct lua_State;

namespace Vessa {

/// "rapidjson": JSON texts to and from Lua values.
int OpenJsonModule(lua_State* L);
/// "pb": protocol-buffers messages to and from Lua tables.
int OpenProtobufModule(lua_State* L);

/// Ends the walk of a table that holds itself, is nested too deeply, or names the same tables so often that its
/// encoding would fill the memory.
class WalkLimit {
public:
    explicit WalkLimit(int maxDepth) : maxDepth_(maxDepth) {}

    /// Counts one value that lies `depth` tables deep, and `bytes` of text in it.
    void Visit(int depth, std::size_t bytes = 0) {
        if (depth > maxDepth_) throw Error("a table holds itself, or is nested too deeply");
        spent_ += kBytesPerValue + bytes;
        if (spent_ > kMaxBytes) throw Error("the value is too large to encode");
    }

private:
    static constexpr std::size_t kBytesPerValue = 128;
    static constexpr std::size_t kMaxBytes = 256 << 20;

    int maxDepth_;
    std::size_t spent_ = 0;
};

}  // namespace Vessa
