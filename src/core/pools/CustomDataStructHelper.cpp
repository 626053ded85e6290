/*
 * Starts the helper whose scene-load hook runs Cleanup, empties the shared pools and caches, and
 * shortens type names.
 */
#include "core/pools/CustomDataStructHelper.h"

#include "core/pools/BetterStringBuilder.h"
#include "core/pools/ValueObject.h"
#include "core/pools/ZRBetterDelegate.h"
#include "engine/base/Text.h"

namespace CustomDataStruct {

void Helper::Startup() {
    CustomDataStructHelper::Instance().Startup();
}

void Helper::Cleanup() {
    ZRBetterDelegate::Cleanup();
    BetterStringBuilder::Cleanup();
    ValueObject::Cleanup();
    ObjPoolBase::Cleanup();
}

std::string Helper::HandleTypeFullName(std::string_view name) {
    constexpr std::string_view kQualifiers[] = {"Assembly", "mscorlib", "Version", "Culture"};
    std::string shortened;
    for (const std::string& piece : Split(name, ',')) {
        if (std::ranges::any_of(kQualifiers, [&](std::string_view word) { return HasPart(piece, word); })) continue;
        // A[[B,Version=1,PublicKeyToken=c]] becomes A[[B]]: the token's piece keeps only what
        // starts at its first closing bracket, or nothing without one. Commas are not put back.
        shortened += piece.substr(HasPart(piece, "PublicKeyToken") ? std::min(piece.find(']'), piece.size()) : 0);
    }
    return shortened;
}

}  // namespace CustomDataStruct
