#include "core/helpers/VessaEngineObjectExtention.h"

#include "engine/reflect/Type.h"

std::string_view VessaEngineObjectExtention::GetTypeName(const Value& o) {
    if (IsNull(o)) o.Reject("an object");
    return o.GetType()->ShortName();
}

void VessaEngineObjectExtention::Describe(Type<VessaEngineObjectExtention>& type) {
    type.Function("IsNull", &IsNull).Function("GetTypeName", &GetTypeName);
}
