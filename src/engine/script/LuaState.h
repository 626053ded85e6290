#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/reflect/Callback.h"
#include "engine/reflect/Event.h"

namespace Vessa {

/// An error that a script raised, or that reached it and was not handled. Its stack is Lua's.
class ScriptError : public Error {
public:
    ScriptError(const std::string& message, std::string traceback) : Error(message), traceback_(std::move(traceback)) {}

    std::string Stack() const override { return traceback_; }

private:
    std::string traceback_;
};

struct Interpreter;

/// One Lua interpreter, with the standard libraries and the global table `Vintora` of the exposed types. Its functions
/// and tables reach compiled code as `Callable` and `Table` objects. A failing script raises a `ScriptError`.
/// Main thread only.
class LuaState : public Shared {
public:
    /// Gives the source of the module that `require` asks for, or nothing. It may rewrite `path`, which then names the
    /// chunk. The bytes need to last only until the next call.
    using ModuleLoader = std::function<std::optional<ByteSpan>(std::string& path)>;

    LuaState();
    ~LuaState() override;

    /// Loaders are asked in the order they were added, after `package.preload`. `require` looks nowhere else.
    void AddLoader(ModuleLoader loader);

    /// Runs source text and gives its first result.
    Value DoString(std::string_view source, std::string_view chunkName = "chunk");

    Value GetGlobal(std::string_view name);
    void SetGlobal(std::string_view name, const Value& value);
    /// A global as a `Callback`, a `Ref<Table>` or any other type that crosses. A missing one gives an empty handle.
    template <class T>
    T Get(std::string_view name) {
        return FromValue<T>(GetGlobal(name));
    }

    /// The per-frame housekeeping: a small step of the collector, since the scripts' handles hold native memory that it
    /// does not count.
    void Tick();
    void FullCollect();

    /// Whether a call into or out of the interpreter is under way.
    bool IsRunning() const;
    /// Runs `action` now, or as soon as no call is under way.
    void WhenIdle(std::function<void()> action);
    /// Ends the interpreter. Handles to it, to its functions and to its tables read as empty from then on. Raises an
    /// `Error` while it is running.
    void Close();

    // The script heap: every open interpreter together.
    static std::size_t HeapBytes();  // Any thread.
    static void CollectAll();
    /// Steps the collectors for about that long, and not at all for 0. True when a cycle has work left.
    static bool CollectFor(double seconds);
    /// While it is off, the heap shrinks only when a collection is asked for. It is on at first.
    static void SetCollectorRunning(bool running);
    static bool IsCollectorRunning();
    /// Raised with the new state each time the collector is switched on or off.
    static inline Event<bool> OnCollectorModeChanged;

    static void Describe(Type<LuaState>& type);

private:
    std::unique_ptr<Interpreter> interpreter_;
};

}  // namespace Vessa
