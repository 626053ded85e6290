/*
 * Carries a test's result from its own process to the main as text. In the test's process,
 * `ReportTo` installs a listener that turns GoogleTest's results into records and writes each one,
 * encoded, to the descriptor as soon as its stage ends. In the main, `Decode` splits the text into
 * fields, gathers them in a pending outcome, and files that under set-up, test, suite or tear-down
 * when an "end" field closes it. Writer and reader share the tags and the table of verdict names,
 * so they must change together.
 */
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
// hold anything. A part of what a process tells ends with the field "end", whose value says which part it was.
void Put(std::string& text, std::string_view tag, std::string_view value) {
    text.append(tag).append(" ").append(std::to_string(value.size())).append(":").append(value).append("\n");
}

void Put(std::string& text, std::string_view tag, long long value) {
    Put(text, tag, std::to_string(value));
}

void Put(std::string& text, const std::vector<Part>& parts, const Properties& properties) {
    for (const Part& part : parts) {
        // This field must come first, because the reader opens a new part at it and gives the
        // following fields to the newest part. In the same way "key" must come before its "value".
        Put(text, "part", part.skipped ? "skip" : "failure");
        Put(text, "file", part.file);
        Put(text, "line", part.line);
        Put(text, "message", part.message);
        Put(text, "summary", part.summary);
    }
    for (const auto& [key, value] : properties) {
        Put(text, "key", key);
        Put(text, "value", value);
    }
}

std::string Encode(const Record& record, std::string_view kind) {
    std::string text;
    Put(text, record.parts, record.properties);
    Put(text, "end", kind);
    return text;
}

// The position of each name is the number of its `Verdict`. `Encode` indexes the table with the
// verdict and `Take` casts the position back, so both lists must keep the same order.
constexpr std::string_view kVerdicts[] = {"passed", "failed", "skipped", "notrun"};

// Walks over encoded text without copying it. The tags and values are views, so the text must
// outlive them. A field that is cut short or malformed throws `std::invalid_argument`, which
// `Decode` takes as the end of what can be read.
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
        // The step covers the colon, the value and the line end: in that example 6 + 2 + 2, the
        // field's ten bytes.
        text_.remove_prefix(colon + 2 + length);
        return true;
    }

private:
    std::string_view text_;
};

long long Number(std::string_view text) {
    long long number = 0;
    // The digits must reach the end of the text, so "12x" is refused. A minus sign is accepted, as
    // in the line number -1 of a part without a known place.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ptr != text.data() + text.size()) {
        throw std::invalid_argument("no number");
    }
    return number;
}

/// Takes one field of a part that is still being read; the verdict, when it is one, goes to `verdict`.
void Take(Outcome& pending, std::optional<Verdict>& verdict, std::string_view tag, std::string_view value) {
    // Null until a "part" field has come. A file, line, message or summary before that matches no
    // branch and is dropped, as an unknown tag is.
    Part* const part = pending.parts.empty() ? nullptr : &pending.parts.back();
    if (tag == "test") {
        pending.test = value;
    } else if (tag == "verdict") {
        const auto known = std::ranges::find(kVerdicts, value);
        // An unknown name leaves `verdict` empty, and `Decode` then does not accept the test.
        if (known != std::end(kVerdicts)) verdict = static_cast<Verdict>(known - std::begin(kVerdicts));
    } else if (tag == "elapsed") {
        pending.elapsed = Number(value);
    } else if (tag == "start") {
        pending.start = Number(value);
    } else if (tag == "part") {
        pending.parts.push_back({value == "skip"});
    } else if (tag == "file" && part) {
        part->file = value;
    } else if (tag == "line" && part) {
        part->line = static_cast<int>(Number(value));
    } else if (tag == "message" && part) {
        part->message = value;
    } else if (tag == "summary" && part) {
        part->summary = value;
    } else if (tag == "key") {
        pending.properties.emplace_back(value, "");
    } else if (tag == "value" && !pending.properties.empty()) {
        pending.properties.back().second = value;
    }
}

void Write(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // `write` may take only some of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is tried again; any other error gives up silently, and the reader keeps
        // the parts that arrived whole.
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno != EINTR) return;
        if (count > 0) written += count;
    }
}

Part PartOf(const testing::TestPartResult& part) {
    // GoogleTest gives a null name where it knows no file, and a string cannot be made from null.
    // `Shown` turns the empty name back into null.
    return {part.skipped(), part.file_name() ? part.file_name() : "", part.line_number(), part.message(),
            part.summary()};
}

/// The failures and skips of `result` from its part `first` on, and all of its properties.
Record RecordOf(const testing::TestResult& result, int first = 0) {
    Record record;
    for (int i = first; i < result.total_part_count(); ++i) {
        const testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.type() != testing::TestPartResult::kSuccess) record.parts.push_back(PartOf(part));
    }
    for (int i = 0; i < result.test_property_count(); ++i) {
        record.properties.emplace_back(result.GetTestProperty(i).key(), result.GetTestProperty(i).value());
    }
    return record;
}

/// GoogleTest's printer without its own lines: the failures and skips of the suites and tests, each as it happens.
/// Those of the program's environments the main shows, once, where GoogleTest shows them.
class ChildPrinter : public testing::EmptyTestEventListener {
public:
    explicit ChildPrinter(int descriptor) : descriptor_(descriptor) {}

    void OnEnvironmentsSetUpEnd(const testing::UnitTest& program) override {
        // Counts successes too, since it serves as an index into GoogleTest's own list, where
        // `RecordOf` starts for the tear-down.
        setUpParts_ = program.ad_hoc_test_result().total_part_count();
        Write(descriptor_, Encode(RecordOf(program.ad_hoc_test_result()), "setup"));
    }

    void OnTestSuiteStart(const testing::TestSuite&) override { inSuite_ = true; }

    void OnTestPartResult(const testing::TestPartResult& part) override {
        // GoogleTest holds its lock here, so the printer keeps track of where the program is on its own.
        if (part.type() == testing::TestPartResult::kSuccess || !inSuite_) return;
        // Goes to standard output, among the test's own prints, while the encoded outcome goes to
        // the descriptor. The flush gets it out even if the process dies soon after.
        std::fputs(Shown(PartOf(part)).c_str(), stdout);
        std::fflush(stdout);
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        const testing::TestResult& result = *test.result();
        Outcome outcome{std::string(test.test_suite_name()) + "." + test.name()};
        // Failure is asked first, so a test that both failed and skipped counts as failed.
        outcome.verdict = result.Failed() ? Verdict::Failed : result.Skipped() ? Verdict::Skipped : Verdict::Passed;
        outcome.elapsed = result.elapsed_time();
        outcome.start = result.start_timestamp();
        Record own = RecordOf(result);
        outcome.parts = std::move(own.parts);
        outcome.properties = std::move(own.properties);
        Write(descriptor_, Encode(outcome));
    }

    /// After SetUpTestSuite and TearDownTestSuite.
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        inSuite_ = false;
        Write(descriptor_, Encode(RecordOf(suite.ad_hoc_test_result()), "suite"));
    }

    void OnEnvironmentsTearDownEnd(const testing::UnitTest& program) override {
        // With two parts at the set-up and three now, only the third is sent, so the main can add
        // this record to the first without doubling parts. Properties are sent in full, as `Add`
        // replaces the value of a key that it already has.
        Write(descriptor_, Encode(RecordOf(program.ad_hoc_test_result(), setUpParts_), "teardown"));
    }

private:
    int descriptor_;
    bool inSuite_ = false;
    int setUpParts_ = 0;
};

}  // namespace

bool Record::Failed() const {
    // `RecordOf` leaves successes out, so a part that is not a skip is a failure.
    return std::ranges::any_of(parts, [](const Part& part) { return !part.skipped; });
}

bool Record::Skipped() const {
    return !Failed() && std::ranges::any_of(parts, &Part::skipped);
}

void Record::Add(const Record& later) {
    parts.insert(parts.end(), later.parts.begin(), later.parts.end());
    // As GoogleTest records a key again: its value changes where it stands.
    for (const auto& property : later.properties) {
        const auto same = std::ranges::find(properties, property.first, &Properties::value_type::first);
        if (same == properties.end())
            properties.push_back(property);
        else
            same->second = property.second;
    }
}

long long EpochMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Shown(const Part& part) {
    return testing::internal::FormatFileLocation(part.file.empty() ? nullptr : part.file.c_str(), part.line) +
           (part.skipped ? " Skipped\n" : " Failure\n") + part.message + "\n";
}

// `outcome.suite` is not written here: the suite's tear-down has yet to run when a test ends, so
// its record follows as a part of its own.
std::string Encode(const Outcome& outcome) {
    std::string text;
    Put(text, "test", outcome.test);
    Put(text, "verdict", kVerdicts[static_cast<int>(outcome.verdict)]);
    Put(text, "elapsed", outcome.elapsed);
    Put(text, "start", outcome.start);
    Put(text, outcome.parts, outcome.properties);
    Put(text, "end", "test");
    return text;
}

Told Decode(std::string_view text) {
    Told told;
    Outcome pending;
    std::optional<Verdict> verdict;
    Fields fields(text);
    std::string_view tag, value;
    try {
        while (fields.Next(tag, value)) {
            if (tag != "end") {
                Take(pending, verdict, tag, value);
                continue;
            }
            // A test counts only with a known verdict and a name; otherwise its fields are
            // discarded below.
            if (value == "test" && verdict && !pending.test.empty()) {
                pending.verdict = *verdict;
                told.test = std::move(pending);
            } else if (value != "test") {
                Record record{std::move(pending.parts), std::move(pending.properties)};
                if (value == "setup")
                    told.setUp = std::move(record);
                else if (value == "teardown")
                    told.tearDown = std::move(record);
                else if (value == "suite" && told.test)
                    told.test->suite = std::move(record);
            }
            // Each part starts from nothing. Without this, fields left over, or left in an
            // unspecified state by the moves, would run into the next part.
            pending = {};
            verdict.reset();
        }
    } catch (const std::invalid_argument&) {
        // The process ended while it was telling the last part.
    }
    return told;
}

void ReportTo(int descriptor) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // `Release` hands the printer over to the caller, who must delete it. `Append` goes the other
    // way: GoogleTest owns the new listener and deletes it.
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ChildPrinter(descriptor));
}

}  // namespace testmain
