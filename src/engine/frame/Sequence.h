#pragma once

#include <coroutine>
#include <exception>
#include <functional>

#include "engine/reflect/Convert.h"

namespace Vessa {

/// What a sequence waits for: `co_await Seconds(2)`.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, UnscaledSeconds };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
};

constexpr Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
/// After the frame has been drawn.
constexpr Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
constexpr Wait NextFixedStep() {
    return {Wait::Kind::FixedStep};
}
/// Of game time; at least until the next frame.
constexpr Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
constexpr Wait UnscaledSeconds(float seconds) {
    return {Wait::Kind::UnscaledSeconds, seconds};
}

/// Work that ends in a later frame, such as a load or a request. `co_await` on its handle tests it at once and then
/// once a frame; the wait also ends when the handle is empty.
class AsyncOperation : public Shared {
public:
    virtual bool IsDone() const = 0;

    static void Describe(Type<AsyncOperation>& type);
};

class SequenceRun;

/// A resumable step sequence. It does nothing until a component starts it or another sequence awaits it. An awaited
/// sequence begins at once, and its caller goes on in the frame in which it ends, or receives its exception.
///
/// Take parameters by value: references dangle at the first wait. g++ 12 mishandles temporaries with destructors that
/// are built by braces or lambda captures inside a `co_await` expression: capture by reference, or name them first.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Sequence& operator=(Sequence other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

private:
    friend class SequenceRun;

    explicit Sequence(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// Tests `condition` at once and then once a frame, until it holds.
Sequence Until(std::function<bool()> condition);
Sequence UntilDone(Ref<AsyncOperation> operation);

struct Sequence::promise_type {
    struct Nested {
        Sequence sequence;

        bool await_ready() const { return !sequence.handle_; }
        void await_suspend(Handle caller) const;
        void await_resume() const;
    };

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(Wait wait) const;
    Nested await_transform(Sequence sequence) const { return {std::move(sequence)}; }
    Nested await_transform(const Ref<AsyncOperation>& operation) const { return {UntilDone(operation)}; }

    SequenceRun* run = nullptr;
    Handle caller;
    std::exception_ptr error;
};

/// A sequence as an object: the one that a component runs, or one that a script holds and has yet to start.
class SequenceRun final : public AsyncOperation {
public:
    /// `guard`, if given, is an object that the sequence uses: it stops when that is gone.
    explicit SequenceRun(Sequence sequence, const Shared* guard = nullptr);

    /// Runs to the first wait; the frame loop does the rest. Use `Component::StartSequence`.
    void Start();
    /// It is never resumed again. A sequence may stop itself; it then runs on to its next wait.
    void Stop();
    bool HasStarted() const { return started_; }
    /// It ended, failed or was stopped.
    bool IsDone() const override { return done_; }

    /// Resumes the sequences whose wait is over at that point of the frame; the frame loop does.
    static void ResumeAfterFrame();
    static void ResumeAfterFixedStep();
    static void ResumeAtEndOfFrame();

    static void Describe(Type<SequenceRun>& type);

private:
    friend struct Sequence::promise_type;

    static void ResumeDue(Wait::Kind queue);
    bool IsDue() const;
    void Resume();
    void Enqueue();
    void Finish();

    Sequence root_;
    Sequence::Handle innermost_;
    Weak<Shared> guard_;
    Wait wait_;
    double dueTime_ = 0;
    int waitFrame_ = 0;
    bool waiting_ = false;
    bool started_ = false;
    bool resuming_ = false;
    bool done_ = false;
};

/// A script receives a sequence as a `SequenceRun` to start on a component.
template <>
struct Convert<Sequence> {
    static constexpr Shape shape{Shape::Kind::Object, &typeid(SequenceRun)};
    static Value Owned(Sequence&& sequence, Shared* owner) { return New<SequenceRun>(std::move(sequence), owner); }
};

}  // namespace Vessa
