/*
 * Keeps a process-wide table of named makers, and makes an asset when Load first asks for it, then
 * shares it until shutdown.
 */
#include "engine/object/BuiltinAssets.h"

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Builtin {
    std::function<Ref<Object>()> make;
    Ref<Object> made;
};

struct Builtins : StringMap<Builtin> {};

}  // namespace

void BuiltinAssets::Add(std::string name, std::function<Ref<Object>()> make) {
    // The first maker under a name stays; a later Add with that name changes nothing.
    Immortal<Builtins>().try_emplace(std::move(name), Builtin{std::move(make)});
}

Ref<Object> BuiltinAssets::Load(std::string_view name) {
    const auto found = Immortal<Builtins>().find(name);
    if (found == Immortal<Builtins>().end()) return nullptr;
    Builtin& builtin = found->second;
    if (!builtin.made) {
        builtin.made = builtin.make();
        // The callback refers to the entry itself, so entries must neither move nor be erased.
        FrameLoop::AtShutdown([&builtin] { builtin.made = nullptr; });
    }
    return builtin.made;
}

void BuiltinAssets::Describe(Type<BuiltinAssets>& type) {
    type.Function("Load", [](std::string_view name) { return Load(name); });
}

}  // namespace Vessa
