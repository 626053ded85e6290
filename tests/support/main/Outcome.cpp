#include "support/main/Outcome.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testmain {
namespace {

// Each field is a tag, a space, the value's length in bytes, a colon, the value and a line end, so that a value may
// hold anything.
void Put(std::string& text, std::string_view tag, std::string_view value) {
    text.append(tag).append(" ").append(std::to_string(value.size())).append(":").append(value).append("\n");
}

void Put(std::string& text, std::string_view tag, long long value) {
    Put(text, tag, std::to_string(value));
}

constexpr std::string_view kVerdicts[] = {"passed", "failed", "skipped", "notrun"};

class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}

    /// The next tag and value; false at the end.
    bool Next(std::string_view& tag, std::string_view& value) {
        if (text_.empty()) return false;
        const std::size_t space = text_.find(' '), colon = text_.find(':');
        if (space == text_.npos || colon == text_.npos || colon < space) throw std::invalid_argument("no field");
        std::size_t length = 0;
        const char* const digits = text_.data() + space + 1;
        const std::size_t rest = text_.size() - colon - 1;
        if (std::from_chars(digits, text_.data() + colon, length).ptr != text_.data() + colon || length >= rest ||
            text_[colon + 1 + length] != '\n') {
            throw std::invalid_argument("no length");
        }
        tag = text_.substr(0, space);
        value = text_.substr(colon + 1, length);
        text_.remove_prefix(colon + 2 + length);
        return true;
    }

private:
    std::string_view text_;
};

long long Number(std::string_view text) {
    long long number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ptr != text.data() + text.size()) {
        throw std::invalid_argument("no number");
    }
    return number;
}

void Write(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno != EINTR) return;
        if (count > 0) written += count;
    }
}

/// GoogleTest's printer without its own lines: the failures and skips, each as it happens.
class ChildPrinter : public testing::EmptyTestEventListener {
public:
    explicit ChildPrinter(int descriptor) : descriptor_(descriptor) {}

    void OnTestPartResult(const testing::TestPartResult& part) override {
        if (part.type() == testing::TestPartResult::kSuccess) return;
        std::printf("%s %s%s\n", testing::internal::FormatFileLocation(part.file_name(), part.line_number()).c_str(),
                    part.skipped() ? "Skipped\n" : "Failure\n", part.message());
        std::fflush(stdout);
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        const testing::TestResult& result = *test.result();
        Outcome outcome{std::string(test.test_suite_name()) + "." + test.name()};
        outcome.verdict = result.Failed() ? Verdict::Failed : result.Skipped() ? Verdict::Skipped : Verdict::Passed;
        outcome.elapsed = result.elapsed_time();
        outcome.start = result.start_timestamp();
        for (int i = 0; i < result.total_part_count(); ++i) {
            const testing::TestPartResult& part = result.GetTestPartResult(i);
            if (part.type() == testing::TestPartResult::kSuccess) continue;
            outcome.parts.push_back({part.skipped(), part.file_name() ? part.file_name() : "", part.line_number(),
                                     part.message(), part.summary()});
        }
        for (int i = 0; i < result.test_property_count(); ++i) {
            outcome.properties.emplace_back(result.GetTestProperty(i).key(), result.GetTestProperty(i).value());
        }
        Write(descriptor_, Encode(outcome));
    }

    /// After SetUpTestSuite and TearDownTestSuite.
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        const testing::TestResult& result = suite.ad_hoc_test_result();
        std::string text;
        if (result.Failed()) Put(text, "suitefailed", "");
        for (int i = 0; i < result.test_property_count(); ++i) {
            Put(text, "suitekey", result.GetTestProperty(i).key());
            Put(text, "suitevalue", result.GetTestProperty(i).value());
        }
        Write(descriptor_, text);
    }

    /// After the environments' tear-down.
    void OnTestIterationEnd(const testing::UnitTest& program, int) override {
        if (program.ad_hoc_test_result().Failed()) {
            std::string text;
            Put(text, "programfailed", "");
            Write(descriptor_, text);
        }
    }

private:
    int descriptor_;
};

}  // namespace

long long EpochMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Encode(const Outcome& outcome) {
    std::string text;
    Put(text, "test", outcome.test);
    Put(text, "verdict", kVerdicts[static_cast<int>(outcome.verdict)]);
    Put(text, "elapsed", outcome.elapsed);
    Put(text, "start", outcome.start);
    for (const Part& part : outcome.parts) {
        Put(text, "part", part.skipped ? "skip" : "failure");
        Put(text, "file", part.file);
        Put(text, "line", part.line);
        Put(text, "message", part.message);
        Put(text, "summary", part.summary);
    }
    for (const auto& [key, value] : outcome.properties) {
        Put(text, "key", key);
        Put(text, "value", value);
    }
    Put(text, "end", "");
    return text;
}

std::optional<Outcome> Decode(std::string_view text) {
    Outcome outcome;
    Fields fields(text);
    std::string_view tag, value;
    bool verdict = false, whole = false;
    try {
        while (fields.Next(tag, value)) {
            Part* const part = outcome.parts.empty() ? nullptr : &outcome.parts.back();
            if (tag == "test") {
                outcome.test = value;
            } else if (tag == "verdict") {
                for (std::size_t i = 0; i < std::size(kVerdicts); ++i) {
                    if (value != kVerdicts[i]) continue;
                    outcome.verdict = static_cast<Verdict>(i);
                    verdict = true;
                }
            } else if (tag == "elapsed") {
                outcome.elapsed = Number(value);
            } else if (tag == "start") {
                outcome.start = Number(value);
            } else if (tag == "part") {
                outcome.parts.push_back({value == "skip"});
            } else if (tag == "file" && part) {
                part->file = value;
            } else if (tag == "line" && part) {
                part->line = static_cast<int>(Number(value));
            } else if (tag == "message" && part) {
                part->message = value;
            } else if (tag == "summary" && part) {
                part->summary = value;
            } else if (tag == "key") {
                outcome.properties.emplace_back(value, "");
            } else if (tag == "value" && !outcome.properties.empty()) {
                outcome.properties.back().second = value;
            } else if (tag == "end") {
                // Written last of the test's own, so a test that ended the process while its outcome was being
                // written has none.
                whole = verdict && !outcome.test.empty();
                if (!whole) return std::nullopt;
            } else if (tag == "suitefailed") {
                outcome.suiteFailed = true;
            } else if (tag == "suitekey") {
                outcome.suiteProperties.emplace_back(value, "");
            } else if (tag == "suitevalue" && !outcome.suiteProperties.empty()) {
                outcome.suiteProperties.back().second = value;
            } else if (tag == "programfailed") {
                outcome.programFailed = true;
            }
        }
    } catch (const std::invalid_argument&) {
        // What came after the test's own outcome may have been cut short.
    }
    if (!whole) return std::nullopt;
    return outcome;
}

void ReportTo(int descriptor) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ChildPrinter(descriptor));
}

}  // namespace testmain
