#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "app/desktop/HostLines.h"
#include "bridge/host/HostChannel.h"
#include "engine/base/StringMap.h"

/// The host's side of docs/host-protocol.md on the desktop: one JSON object a line, requests on the standard output and
/// messages on the standard input. It is the module's channel for as long as it lives.
class JsonLinesChannel final : public HostChannel {
public:
    /// `answersFile`, unless empty, maps requests to the messages that answer them. Raises an `Error` when it is
    /// malformed.
    explicit JsonLinesChannel(const std::string& answersFile);
    JsonLinesChannel(const JsonLinesChannel&) = delete;
    JsonLinesChannel& operator=(const JsonLinesChannel&) = delete;
    ~JsonLinesChannel() override;

    void Call(std::string_view method, std::string_view argument) override;

    bool WasAsked(std::string_view method) const { return asked_.contains(method); }

    /// Delivers the answers that are due and the lines that have come, without waiting for any. Call it between frames.
    void DeliverMessages();

private:
    void ReadAnswers(const std::string& file);
    void Deliver(const HostMessage& message);
    /// Says once what the launch waits for, when the host has not told its type in a while.
    void RemindOfHostType();
    void ReadInput();

    Vessa::StringMap<std::vector<HostMessage>> answers_;
    std::vector<HostMessage> dueAnswers_;
    std::set<std::string, std::less<>> asked_;
    std::FILE* output_ = nullptr;
    HostLines input_{[this](const HostMessage& message) { Deliver(message); }};
    bool inputOpen_ = true;
    bool hostTypeKnown_ = false;
    /// When to say what the launch waits for.
    std::optional<double> hostTypeReminder_;
};
