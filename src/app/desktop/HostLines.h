#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Vessa {
class Json;
}

/// A message from the host, as docs/host-protocol.md spells it.
struct HostMessage {
    std::string object;
    std::string method;
    std::string argument;

    /// Raises an `Error` for JSON that is no such message.
    static HostMessage From(const Vessa::Json& json);
    /// Gives it to its receiver, which logs a message that it cannot use.
    void Deliver() const;
};

/// The host's input, one JSON message a line, cut into lines as it comes. Each line is delivered once it is whole; one
/// that is no message is logged as an error, and the lines after it go on. On the main thread, between frames.
class HostLines {
public:
    using Receiver = std::function<void(const HostMessage&)>;

    /// Each message goes to `receiver`: by default, to the object that it names.
    explicit HostLines(Receiver receiver = &HostMessage::Deliver) : receiver_(std::move(receiver)) {}

    /// Delivers the messages of the lines that `input`, what came next, completes.
    void Receive(std::string_view input);
    /// The input has ended: its last line counts without its end too.
    void End() { Receive("\n"); }

private:
    void Deliver(std::string_view line) const;

    Receiver receiver_;
    std::string unfinishedLine_;
    bool skippingLine_ = false;
};
