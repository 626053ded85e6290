#pragma once

#include "engine/Vocabulary.h"

/// Runs a callback after a wait, for code that is no sequence itself.
class CoroutineRunner : public Component {
public:
    /// `toYield` is anything that a sequence can await: a `Wait`, another sequence or an operation's handle.
    template <class Awaited>
    void YieldAndCallback(Awaited toYield, Action callback) {
        StartSequence(WaitThenCall(std::move(toYield), std::move(callback)));
    }

private:
    template <class Awaited>
    static Sequence WaitThenCall(Awaited toYield, Action callback) {
        co_await std::move(toYield);
        callback();
    }
};
