#include "app/desktop/JsonLinesChannel.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "engine/Vocabulary.h"
#include "engine/data/Json.h"
#include "engine/frame/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace {

constexpr std::string_view kQuitRequest = "u2n_quit";
constexpr std::string_view kHostTypeRequest = "u2n_get_host_type";
constexpr std::string_view kHostTypeMessage = "n2u_set_host_type";
/// How long the launch waits for the host type before the log says what to send.
constexpr double kHostTypePatience = 3;
/// A host that never stops writing must not stop the frames.
constexpr int kReadsPerFrame = 16;

bool IsInputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

/// Takes the standard output for the requests alone: whatever a script or a library prints there goes to the log's
/// stream instead.
std::FILE* TakeStandardOutput() {
    std::fflush(stdout);
    std::FILE* output = fdopen(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1), "w");
    if (!output) throw Error("the standard output is closed");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return output;
}

}  // namespace

JsonLinesChannel::JsonLinesChannel(const std::string& answersFile) {
    if (!answersFile.empty()) ReadAnswers(answersFile);
    // If the input is closed, its number goes to the next file that the module opens.
    inputOpen_ = fcntl(STDIN_FILENO, F_GETFD) >= 0;
    output_ = TakeStandardOutput();
    std::signal(SIGTTIN, SIG_IGN);  // In a terminal's background the input then ends, instead of stopping the run.
    current = this;
}

JsonLinesChannel::~JsonLinesChannel() {
    current = nullptr;
    std::fclose(output_);
}

void JsonLinesChannel::ReadAnswers(const std::string& file) {
    try {
        const Json table = Json::Parse(Files::ReadText(file));
        for (const auto& [request, messages] : table.Entries()) {
            for (const Json& message : messages.IsArray() ? messages.Items() : std::vector{messages}) {
                answers_[request].push_back(HostMessage::From(message));
            }
        }
    } catch (const Error& error) {
        throw Error(Format("--answers {0}: {1}", file, error.what()));
    }
}

void JsonLinesChannel::Call(std::string_view method, std::string_view argument) {
    const std::string line = Json::Object({{"method", method}, {"arg", argument}}).Dump() + '\n';
    std::fputs(line.c_str(), output_);
    std::fflush(output_);

    asked_.emplace(method);
    if (method == kHostTypeRequest && !hostTypeKnown_) hostTypeReminder_ = Clock::Seconds() + kHostTypePatience;
    if (const auto answer = answers_.find(method); answer != answers_.end()) {
        dueAnswers_.insert(dueAnswers_.end(), answer->second.begin(), answer->second.end());
    }
    if (method == kQuitRequest) Application::Quit();
}

void JsonLinesChannel::DeliverMessages() {
    for (const HostMessage& answer : std::exchange(dueAnswers_, {})) Deliver(answer);
    ReadInput();
    RemindOfHostType();
}

void JsonLinesChannel::Deliver(const HostMessage& message) {
    if (message.method == kHostTypeMessage) {
        hostTypeKnown_ = true;
        hostTypeReminder_.reset();
    }
    message.Deliver();
}

void JsonLinesChannel::RemindOfHostType() {
    if (!hostTypeReminder_ || Clock::Seconds() < *hostTypeReminder_) return;
    hostTypeReminder_.reset();
    Log::Warning(Format(R"(the launch waits for the host type: send {{"object":"GameObject","method":"{0}","arg":"4"}})"
                        " on stdin, or answer {1} in --answers",
                        kHostTypeMessage, kHostTypeRequest));
}

void JsonLinesChannel::ReadInput() {
    for (int reads = 0; inputOpen_ && reads < kReadsPerFrame && IsInputWaiting(); ++reads) {
        char buffer[65536];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
        inputOpen_ = count > 0;
        if (inputOpen_) {
            input_.Receive(std::string_view(buffer, static_cast<std::size_t>(count)));
        } else {
            input_.End();
        }
    }
}
