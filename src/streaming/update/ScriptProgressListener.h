#pragma once

#include "streaming/update/IProgressListener.h"

/// A script's table as the update screen. Its functions get the table as `self`; `WaitAction` gives a `WaitClick`,
/// whose `clickIndex` the script sets when the user has answered.
class ScriptProgressListener final : public Shared, public IProgressListener {
public:
    explicit ScriptProgressListener(Ref<Table> table) : table_(std::move(table)) {}

    void UpdateStatus(::UpdateStatus status) override { Call<void>("UpdateStatus", status); }
    void UpdateProgress(float current, float total) override { Call<void>("UpdateProgress", current, total); }
    Ref<WaitClick> WaitAction(int title, int content, int text1, std::string_view param) override {
        return Call<Ref<WaitClick>>("WaitAction", title, content, text1, param);
    }
    Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, std::string_view param) override {
        return Call<Ref<WaitClick>>("WaitAction", title, content, text1, text2, param);
    }
    Ref<WaitClick> WaitAction(int title, int content, int text1, int text2, int text3,
                              std::string_view param) override {
        return Call<Ref<WaitClick>>("WaitAction", title, content, text1, text2, text3, param);
    }

private:
    template <class Result, class... Arguments>
    Result Call(std::string_view function, Arguments... arguments) const {
        return FromValue<Callback<Result(Ref<Table>, Arguments...)>>(table_->Get(function))(table_, arguments...);
    }

    Ref<Table> table_;
};
