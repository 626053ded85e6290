#pragma once

#include <limits>
#include <string_view>

#include "engine/Vocabulary.h"

enum class UpdateStatus { Checking = 1, Loading, Extracting, Finish };

/// A dialog's answer. `co_await` on its handle waits until a button is pressed.
class WaitClick : public AsyncOperation {
public:
    static constexpr int kWaiting = std::numeric_limits<int>::min();

    bool IsDone() const override { return clickIndex != kWaiting; }
    Ref<WaitClick> Reset() {
        clickIndex = kWaiting;
        return this;
    }

    /// The pressed button, from 1 to 3.
    int clickIndex = kWaiting;
};

/// Holds a sequence until `isDone` is set.
class WaitDone : public AsyncOperation {
public:
    bool IsDone() const override { return isDone; }

    bool isDone = false;
};

/// What the hot update sees of the update screen.
class IProgressListener {
public:
    virtual ~IProgressListener() = default;

    virtual void UpdateStatus(::UpdateStatus status) = 0;
    virtual void UpdateProgress(float current, float total) = 0;

    /// Each opens a dialog with one button for each `text`. The numbers are ids of the string table; `param` fills the
    /// content's "{0}". An answer is valid until the next dialog opens.
    virtual Ref<WaitClick> WaitAction(int title, int content, int text1, std::string_view param) = 0;
    virtual Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, std::string_view param) = 0;
    virtual Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, int text3,
                                      std::string_view param) = 0;
};
