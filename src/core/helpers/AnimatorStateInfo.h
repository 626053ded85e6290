#pragma once

#include "engine/Vocabulary.h"

namespace LUMONOGC {

/// A plain copy of an animator's state, for scripts to keep.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 0;
    float speedMultiplier = 0;
    int tagHash = 0;
    bool loop = false;

    /// By its short name or its full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;

    static void Describe(Type<AnimatorStateInfo>& type);
};

}  // namespace LUMONOGC
