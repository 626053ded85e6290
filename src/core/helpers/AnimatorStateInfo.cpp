/*
 * Tests a state's tag by hashing the given name and comparing it with the stored hash, so no text
 * is kept.
 */
#include "core/helpers/AnimatorStateInfo.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace LUMONOGC {

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return NameHash(tag) == tagHash;
}

void AnimatorStateInfo::Describe(Type<AnimatorStateInfo>& type) {
    type.Constructor<>().Method("IsTag", &AnimatorStateInfo::IsTag);
}

}  // namespace LUMONOGC
