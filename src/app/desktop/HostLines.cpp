/*
 * Turns raw input chunks into messages: `Receive` gathers text until a line ends, `Deliver` parses
 * that line, and `HostMessage::From` checks its shape before the receiver gets it.
 */
#include "app/desktop/HostLines.h"

#include "engine/Vocabulary.h"
#include "engine/base/Text.h"
#include "engine/data/Json.h"

namespace {

constexpr std::string_view kDefaultReceiver = "GameObject";
constexpr std::size_t kLongestLine = 16 << 20;

}  // namespace

HostMessage HostMessage::From(const Json& json) {
    const Json& object = json["object"];
    const Json& argument = json["arg"];
    if (!json["method"].IsText() || !(object.IsText() || object.IsNull())) {
        throw Error(R"(expected an object with the texts "object", "method" and "arg")");
    }
    HostMessage message{object.IsText() ? object.AsText() : std::string(kDefaultReceiver), json["method"].AsText(), {}};
    // An argument that is not text is passed on as its JSON, so the number 4 arrives as "4"; null
    // leaves it empty.
    if (!argument.IsNull()) message.argument = argument.IsText() ? argument.AsText() : argument.Dump();
    return message;
}

void HostMessage::Deliver() const {
    SceneObject::SendMessageTo(object, method, argument);
}

void HostLines::Receive(std::string_view input) {
    while (true) {
        const std::size_t end = input.find('\n');
        // Without a line end, `end` is `npos` and the whole rest is kept for the next call.
        if (!skippingLine_) unfinishedLine_ += input.substr(0, end);
        // The rest of an overlong line is dropped up to its end, which keeps the buffer from
        // growing; the empty text then delivered counts as a blank line.
        if (unfinishedLine_.size() > kLongestLine) {
            Log::Error("a line from the host is too long");
            unfinishedLine_.clear();
            skippingLine_ = true;
        }
        if (end == input.npos) return;
        // The buffer is emptied before the delivery, so the next line starts afresh.
        Deliver(std::exchange(unfinishedLine_, {}));
        skippingLine_ = false;
        input.remove_prefix(end + 1);
    }
}

void HostLines::Deliver(std::string_view line) const {
    if (Trim(line).empty()) return;
    try {
        receiver_(HostMessage::From(Json::Parse(line)));
    } catch (const Error& error) {
        // The line itself may hold the user's token.
        Log::Error(Format("a line from the host is no message: {0}", error.what()));
    }
}
