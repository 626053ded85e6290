/*
 * Carries coroutines across frames. Awaiting a Wait notes in the run when it is due, Resume puts
 * the run into one of three queues, and the frame loop works through each queue at its point of
 * the frame. Nested sequences share the run of their root, which remembers the innermost handle as
 * the one place to go on from.
 */
#include "engine/frame/Sequence.h"

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// Steps that add up to a wait in decimal fall just short of it in binary.
constexpr double kRounding = 1e-6;

struct Queues {
    std::vector<Ref<SequenceRun>> afterFrame, afterFixedStep, atEndOfFrame;
    std::vector<Ref<SequenceRun>> resuming;

    // Waits for seconds share the queue of NextFrame; IsDue tells them apart.
    std::vector<Ref<SequenceRun>>& For(Wait::Kind kind) {
        return kind == Wait::Kind::FixedStep    ? afterFixedStep
               : kind == Wait::Kind::EndOfFrame ? atEndOfFrame
                                                : afterFrame;
    }
};

double NowFor(Wait::Kind kind) {
    return kind == Wait::Kind::UnscaledSeconds ? Time::PreciseUnscaledNow() : Time::PreciseNow();
}

}  // namespace

Sequence Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

Sequence UntilDone(Ref<AsyncOperation> operation) {
    while (operation && !operation->IsDone()) co_await NextFrame();
}

// A negative wait counts as zero. Seconds(2) awaited at game time 10.5 is due at 12.5.
std::suspend_always Sequence::promise_type::await_transform(Wait wait) const {
    run->wait_ = wait;
    run->waiting_ = true;
    run->waitFrame_ = Time::FrameCount();
    run->dueTime_ = NowFor(wait.kind) + (wait.seconds > 0 ? wait.seconds : 0);
    return {};
}

// Only records the nested handle as innermost. Control then returns to the loop in Resume, which
// resumes that handle next.
void Sequence::promise_type::Nested::await_suspend(Handle caller) const {
    promise_type& nested = sequence.handle_.promise();
    nested.caller = caller;
    nested.run = caller.promise().run;
    nested.run->innermost_ = sequence.handle_;
}

// The nested coroutine stays suspended at its end until its Sequence is destroyed, so its error
// can still be read here.
void Sequence::promise_type::Nested::await_resume() const {
    if (sequence.handle_ && sequence.handle_.promise().error) std::rethrow_exception(sequence.handle_.promise().error);
}

// The members are initialised in the order in which the class declares them: innermost_ reads
// root_, and done_ reads innermost_. An empty sequence is done from the start.
SequenceRun::SequenceRun(Sequence sequence, const Shared* guard)
    : root_(std::move(sequence)), innermost_(root_.handle_), guard_(guard), done_(!innermost_) {
    if (innermost_) innermost_.promise().run = this;
}

void SequenceRun::Start() {
    if (std::exchange(started_, true)) throw Error("a sequence can be started only once");
    Resume();
}

void SequenceRun::Stop() {
    done_ = true;
    // A coroutine must not be destroyed while it executes. A sequence that stops itself is only
    // marked here, and Resume calls Stop again once the step has returned.
    if (!resuming_) Finish();
}

// Nested sequences take turns in this loop rather than resume one another, so their depth costs no stack.
void SequenceRun::Resume() {
    const Ref<SequenceRun> held = this;
    const Ref<Shared> used = guard_.Lock();  // A step may drop the last handle to the object that it runs in.
    resuming_ = true;
    waiting_ = false;
    while (!done_ && !waiting_ && !guard_.HasExpired()) {
        innermost_.resume();
        if (!innermost_.done()) continue;
        const Sequence::promise_type& ended = innermost_.promise();
        // Only the outermost sequence reports its error here. A nested one leaves it for its
        // caller, where await_resume throws it again.
        if (!ended.caller && ended.error) Guarded([&] { std::rethrow_exception(ended.error); });
        innermost_ = ended.caller;
        done_ = done_ || !innermost_;
    }
    resuming_ = false;
    if (waiting_ && !done_) {
        Enqueue();
    } else {
        Stop();
    }
}

void SequenceRun::Enqueue() {
    Immortal<Queues>().For(wait_.kind).emplace_back(this);
}

// root_ is emptied before the coroutine is destroyed, so a destructor in there that calls Stop
// finds nothing left to destroy. Nested sequences live in their caller's frame and go with it.
void SequenceRun::Finish() {
    const Sequence ended = std::move(root_);
}

bool SequenceRun::IsDue() const {
    if (wait_.kind == Wait::Kind::EndOfFrame || wait_.kind == Wait::Kind::FixedStep) return true;
    // The frame test makes Seconds(0) awaited in frame 5 wait until frame 6, even though its time
    // has already come.
    return Time::FrameCount() > waitFrame_ && NowFor(wait_.kind) + kRounding >= dueTime_;
}

void SequenceRun::ResumeDue(Wait::Kind queue) {
    Queues& queues = Immortal<Queues>();
    // The batch leaves the queue before any run resumes. A run that waits again joins the emptied
    // queue for a later pass; otherwise a loop over NextFixedStep would never let this pass end.
    queues.resuming.swap(queues.For(queue));
    for (Ref<SequenceRun>& run : queues.resuming) {
        // A run stopped while it waited stays queued until this point and is dropped here.
        if (!run || run->done_) continue;
        if (run->IsDue()) {
            run->Resume();
        } else {
            queues.For(queue).push_back(std::move(run));
        }
    }
    queues.resuming.clear();
}

void SequenceRun::ResumeAfterFrame() {
    ResumeDue(Wait::Kind::NextFrame);
}

void SequenceRun::ResumeAfterFixedStep() {
    ResumeDue(Wait::Kind::FixedStep);
}

void SequenceRun::ResumeAtEndOfFrame() {
    ResumeDue(Wait::Kind::EndOfFrame);
}

void AsyncOperation::Describe(Type<AsyncOperation>& type) {
    type.Property("isDone", &AsyncOperation::IsDone);
}

void SequenceRun::Describe(Type<SequenceRun>& type) {
    type.Method("Stop", &SequenceRun::Stop);
}

}  // namespace Vessa
