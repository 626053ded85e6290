#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

namespace Vessa {

/// An MD5 sum taken piece by piece.
class Md5 {
public:
    Md5();
    ~Md5();

    void Add(ByteSpan bytes);
    /// 32 lower-case hexadecimal digits. Nothing may be added afterwards.
    std::string Finish();

    static std::string Of(ByteSpan bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace Vessa
