#pragma once

#include "engine/Vocabulary.h"

/// The Lua host's global of that name; empty when it is not defined, or there is no interpreter.
Ref<Callable> FindLuaFunction(std::string_view name);

template <class Signature>
class LuaGlobal;

/// A field through which compiled code calls a global function of the scripts. While it is empty each call looks the
/// global up; once found it is kept until its interpreter closes. Describe it with `Field`: scripts may then read,
/// replace or clear it.
template <class Result, class... Parameters>
class LuaGlobal<Result(Parameters...)> {
public:
    using Function = Callback<Result(Parameters...)>;

    explicit LuaGlobal(const char* name) : name_(name) {}

    LuaGlobal& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }
    const Function& Cached() const { return function_; }

    /// Looks the global up while there is none.
    const Function& Fetch() {
        if (!function_) function_ = Function(FindLuaFunction(name_));
        return function_;
    }

    /// Does nothing, and gives a default result, when the scripts do not define the global.
    Result operator()(Parameters... arguments) { return Fetch()(arguments...); }

    /// Raises an `Error` when they do not.
    Result CallOrFail(Parameters... arguments) {
        if (!Fetch()) throw Error(Format("the scripts do not define the global function {0}", name_));
        return function_(arguments...);
    }

    bool IsDefined() { return static_cast<bool>(Fetch()); }

private:
    const char* name_;
    Function function_;
};

/// The same, named by its callback type: `LuaGlobal<LuaTriggerHit>`.
template <class Signature>
class LuaGlobal<Callback<Signature>> : public LuaGlobal<Signature> {
public:
    using LuaGlobal<Signature>::LuaGlobal;
    using LuaGlobal<Signature>::operator=;
};

template <class Signature>
struct Vessa::Convert<LuaGlobal<Signature>> : Convert<Callback<Signature>> {
    static Value To(const LuaGlobal<Signature>& global) { return ToValue(global.Cached()); }
};

template <class Signature>
struct Vessa::Convert<LuaGlobal<Callback<Signature>>> : Convert<LuaGlobal<Signature>> {};
