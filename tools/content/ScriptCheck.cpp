#include "content/ScriptCheck.h"

#include "engine/Vocabulary.h"
#include "engine/base/Text.h"

namespace Content {
namespace {

/// `load` only compiles. A chunk named "=" gives messages that begin with ":LINE:", with no name cut short.
constexpr std::string_view kCompile = "return select(2, load(source, '=', 't'))";

}  // namespace

ScriptCheck::ScriptCheck() : lua_(New<LuaState>()) {}

void ScriptCheck::Check(const std::string& sourceFile, std::string_view source) const {
    lua_->SetGlobal("source", WithoutByteOrderMark(source));
    const Value problem = lua_->DoString(kCompile);
    lua_->SetGlobal("source", Value());
    if (!problem.IsNil()) throw Error(sourceFile + problem.AsText());
}

}  // namespace Content
