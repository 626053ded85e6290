#include "core/helpers/AnimatorStateInfo.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace LUMONOGC {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = NameHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return NameHash(tag) == tagHash;
}

void AnimatorStateInfo::Describe(Type<AnimatorStateInfo>& type) {
    type.Constructor<>()
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("speed", &AnimatorStateInfo::speed)
        .Field("speedMultiplier", &AnimatorStateInfo::speedMultiplier)
        .Field("tagHash", &AnimatorStateInfo::tagHash)
        .Field("loop", &AnimatorStateInfo::loop)
        .Method("IsName", &AnimatorStateInfo::IsName)
        .Method("IsTag", &AnimatorStateInfo::IsTag);
}

}  // namespace LUMONOGC
