#pragma once

#include "engine/base/Bytes.h"
#include "engine/object/Object.h"

namespace Vessa {

/// A file's content as it is: a script, a configuration, a table.
class TextAsset : public Object {
public:
    explicit TextAsset(Bytes content = {}) : content_(std::move(content)) {}

    const Bytes& Content() const { return content_; }
    /// Without a byte-order mark.
    std::string_view Text() const;

    static void Describe(Type<TextAsset>& type);

private:
    Bytes content_;
};

}  // namespace Vessa
