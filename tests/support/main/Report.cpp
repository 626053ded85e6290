/*
 * Chooses where a round's report goes and writes it as XML or JSON. AskedReport reads the output
 * flag once and gives a format and a path; WriteReport takes these with a finished round and picks
 * one of two stream writers. Both writers take the same path: they group the reported tests by
 * suite, count them, write the totals, then the suites with their tests, and last a made-up suite
 * if the program's environments failed. The grouped tests are pointers into the round, which must
 * stay unchanged until the writing ends. In both writers Test leaves its element or object open,
 * and Details must follow to close it.
 */
#include "support/main/Report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace testmain {
namespace {

namespace fs = std::filesystem;

/// A suite's tests in the report: its place among the suites as registered, and its tests as they ran.
using Suites = std::map<int, std::vector<const Ran*>>;

std::vector<const Ran*> Everything(const Round& round) {
    std::vector<const Ran*> tests;
    for (const Ran& test : round.tests) {
        // A test that is not to be reported drops out here, so it is missing from the totals and
        // from its suite alike.
        if (test.planned.reported) tests.push_back(&test);
    }
    return tests;
}

// The map puts suites in the order of their index even when the tests ran shuffled: tests of
// suites 2, 0, 2 give suite 0 with the second test, then suite 2 with the first and third. An
// entry appears only when a test is added to it, so no suite is empty and the writers may call
// front() on it.
Suites BySuite(const Round& round) {
    Suites suites;
    for (const Ran* test : Everything(round)) suites[test->planned.suite].push_back(test);
    return suites;
}

struct Counts {
    long long tests = 0, failures = 0, disabled = 0, skipped = 0;
    Span span;
    /// What the suite recorded of its own, as its tests' processes told it, each key once.
    Properties properties;
};

Counts CountOf(const std::vector<const Ran*>& tests) {
    Counts counts;
    for (const Ran* test : tests) {
        ++counts.tests;
        // The comparisons add 0 or 1. Failures and skips come from the verdict but disabled from
        // the plan, so a disabled test that was made to run and failed counts under both.
        counts.failures += test->outcome.verdict == Verdict::Failed;
        counts.disabled += test->planned.disabled;
        counts.skipped += test->outcome.verdict == Verdict::Skipped;
        counts.span.Add(test->outcome);
        // The first value told for a key wins and the order of first sight is kept. The XML writer
        // turns these into attributes of one element, where a repeated name would make the
        // document malformed.
        for (const auto& property : test->outcome.suite.properties) {
            if (std::ranges::find(counts.properties, property.first, &Properties::value_type::first) ==
                counts.properties.end()) {
                counts.properties.push_back(property);
            }
        }
    }
    return counts;
}

// The stream's default format drops trailing zeros and keeps six significant digits: 1500 gives
// "1.5", 0 gives "0", and 1234567 gives "1234.57".
std::string Seconds(long long milliseconds) {
    std::ostringstream text;
    text << static_cast<double>(milliseconds) * 1e-3;
    return text.str();
}

/// Local time, as GoogleTest writes it; `withMilliseconds` for XML, and else with the "Z" that its JSON puts there.
std::string Timestamp(long long milliseconds, bool withMilliseconds) {
    // Whole seconds go through the calendar and the remainder becomes the fraction: 1700000000123
    // splits into 1700000000 and ".123". A time that cannot be converted gives an empty text.
    const std::time_t seconds = milliseconds / 1000;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(milliseconds % 1000));
    return std::string(text) + (withMilliseconds ? fraction : "Z");
}

// An empty file name is passed as null, for which GoogleTest writes "unknown file" instead of a
// path.
std::string Location(const Part& part) {
    return testing::internal::FormatCompilerIndependentFileLocation(part.file.empty() ? nullptr : part.file.c_str(),
                                                                    part.line);
}

// Of the control characters below 0x20, XML 1.0 allows only these three. The parameter is unsigned
// so that the bytes of multi-byte UTF-8 characters, which are negative in a signed char, count as
// 0x80 and above and are kept.
bool IsValidXml(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c >= 0x20;
}

// Two capital digits with a leading zero, so a line feed gives "0A". An unsigned char needs no
// more than two, which with the terminator fills the buffer exactly.
std::string Hex(unsigned char c) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", c);
    return text;
}

std::string XmlAttribute(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '\'': escaped += "&apos;"; break;
            case '"': escaped += "&quot;"; break;
            // A parser turns raw tabs and line ends inside an attribute into spaces, so they are
            // written as character references to survive. The message attribute relies on this for
            // the line end after its location.
            case '\t':
            case '\n':
            case '\r': escaped += "&#x" + Hex(c) + ";"; break;
            default:
                if (IsValidXml(c)) escaped += c;
        }
    }
    return escaped;
}

std::string XmlData(std::string_view text) {
    // Characters are dropped before the search below, not after it: removing a control character
    // from between "]]" and ">" could otherwise form a new end mark that nobody splits.
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return IsValidXml(c); });
    std::string data = "<![CDATA[";
    // The mark "]]>" would end the section early. At each one the section is closed, the mark is
    // written outside it with its last character escaped, and a new section is opened. For "a]]>b"
    // the first section holds "a" and the second "b"; the erase moves past the mark, so the loop
    // ends once none is left.
    for (std::size_t at; (at = kept.find("]]>")) != kept.npos; kept.erase(0, at + 3)) {
        data += kept.substr(0, at) + "]]>]]&gt;<![CDATA[";
    }
    return data + kept + "]]>";
}

std::string Json(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
            case '"':
            case '/':
                escaped += '\\';
                escaped += c;
                break;
            case '\b': escaped += "\\b"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\f': escaped += "\\f"; break;
            case '\r': escaped += "\\r"; break;
            default:
                // As GoogleTest does, bytes from 0x80 up too, so that the file is valid whatever a test wrote.
                if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x80)
                    escaped += "\\u00" + Hex(c);
                else
                    escaped += c;
        }
    }
    return escaped;
}

// XML writes these in small letters, and JSON in capitals.
const char* Status(const Ran& test, bool json) {
    if (test.outcome.verdict == Verdict::NotRun) return json ? "NOTRUN" : "notrun";
    return json ? "RUN" : "run";
}

// A failed test is "completed" here just as a passed one is; the failure shows only in the parts
// that Details writes and in the counts.
const char* Result(const Ran& test, bool json) {
    if (test.outcome.verdict == Verdict::NotRun) return json ? "SUPPRESSED" : "suppressed";
    if (test.outcome.verdict == Verdict::Skipped) return json ? "SKIPPED" : "skipped";
    return json ? "COMPLETED" : "completed";
}

// Holds only a reference to the stream, which must outlive it. Write is the way in, and the other
// methods append at the stream's current place, so their order is the order of the document.
class Xml {
public:
    explicit Xml(std::ostream& out) : out_(out) {}

    // Only the value is escaped; the name goes out as it stands and must be a valid XML name.
    void Attribute(std::string_view name, std::string_view value) {
        out_ << " " << name << "=\"" << XmlAttribute(value) << "\"";
    }

    // A literal 0 comes here too, since an integer conversion is preferred to making a string_view
    // from a null pointer.
    void Attribute(std::string_view name, long long value) { Attribute(name, std::to_string(value)); }

    void Test(const Ran& test) {
        const testing::TestInfo& info = *test.planned.info;
        out_ << "    <testcase";
        Attribute("name", info.name());
        // Both parameters are null for a plain test, and the attribute is then left out.
        if (info.value_param()) Attribute("value_param", info.value_param());
        if (info.type_param()) Attribute("type_param", info.type_param());
        Attribute("file", info.file());
        Attribute("line", info.line());
        Attribute("status", Status(test, false));
        Attribute("result", Result(test, false));
        Attribute("time", Seconds(test.outcome.elapsed));
        Attribute("timestamp", Timestamp(test.outcome.start, true));
        Attribute("classname", info.test_suite_name());
        Details(test.outcome.parts, test.outcome.properties);
    }

    /// The rest of a test's element: its failures and skips, and its properties.
    void Details(const std::vector<Part>& parts, const Properties& properties) {
        // The start tag is still open at this point, so an element with nothing inside can close
        // itself.
        if (parts.empty() && properties.empty()) {
            out_ << " />\n";
            return;
        }
        out_ << ">\n";
        for (const Part& part : parts) {
            const std::string location = Location(part);
            // Failures and skips share one layout: the attribute carries the short summary and the
            // body the full message, both after the location.
            out_ << (part.skipped ? "      <skipped message=\"" : "      <failure message=\"")
                 << XmlAttribute(location + "\n" + part.summary) << (part.skipped ? "\">" : "\" type=\"\">")
                 << XmlData(location + "\n" + part.message) << (part.skipped ? "</skipped>\n" : "</failure>\n");
        }
        if (!properties.empty()) {
            out_ << "      <properties>\n";
            for (const auto& [key, value] : properties) {
                out_ << "        <property name=\"" << XmlAttribute(key) << "\" value=\"" << XmlAttribute(value)
                     << "\"/>\n";
            }
            out_ << "      </properties>\n";
        }
        out_ << "    </testcase>\n";
    }

    /// What the program's environments recorded, when they failed, as GoogleTest writes it, with no line end before
    /// its test.
    void NonTestSuiteFailure(const Record& program) {
        out_ << "  <testsuite";
        Attribute("name", "NonTestSuiteFailure");
        // Fixed at one test and one failure however many parts the environments recorded. The
        // totals in the root element are counted from the round's tests and do not include this
        // one.
        Attribute("tests", 1);
        Attribute("failures", 1);
        Attribute("disabled", 0);
        Attribute("skipped", 0);
        Attribute("errors", 0);
        Attribute("time", Seconds(0));
        Attribute("timestamp", Timestamp(0, true));
        out_ << ">    <testcase";
        Attribute("name", "");
        Attribute("status", "run");
        Attribute("result", "completed");
        Attribute("classname", "");
        Attribute("time", Seconds(0));
        Attribute("timestamp", Timestamp(0, true));
        Details(program.parts, program.properties);
        out_ << "  </testsuite>\n";
    }

    void Write(const Round& round) {
        const Suites suites = BySuite(round);
        const Counts all = CountOf(Everything(round));
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites";
        Attribute("tests", all.tests);
        Attribute("failures", all.failures);
        Attribute("disabled", all.disabled);
        Attribute("errors", 0);
        Attribute("time", Seconds(round.elapsed));
        Attribute("timestamp", Timestamp(round.start, true));
        if (round.seed) Attribute("random_seed", *round.seed);
        // What the environments recorded becomes attributes of the root element, whether or not
        // they failed.
        for (const auto& [key, value] : round.program.properties)
            out_ << " " << key << "=\"" << XmlAttribute(value) << "\"";
        Attribute("name", "AllTests");
        out_ << ">\n";
        for (const auto& [index, tests] : suites) {
            const Counts counts = CountOf(tests);
            out_ << "  <testsuite";
            Attribute("name", tests.front()->planned.info->test_suite_name());
            Attribute("tests", counts.tests);
            Attribute("failures", counts.failures);
            Attribute("disabled", counts.disabled);
            Attribute("skipped", counts.skipped);
            Attribute("errors", 0);
            Attribute("time", Seconds(counts.span.Length()));
            Attribute("timestamp", Timestamp(counts.span.First(), true));
            for (const auto& [key, value] : counts.properties)
                out_ << " " << key << "=\"" << XmlAttribute(value) << "\"";
            out_ << ">\n";
            for (const Ran* test : tests) Test(*test);
            out_ << "  </testsuite>\n";
        }
        // Comes after the suites, as a failure in the environments belongs to no test among them.
        if (round.program.Failed()) NonTestSuiteFailure(round.program);
        out_ << "</testsuites>\n";
    }

private:
    std::ostream& out_;
};

// Keeps to one rule for commas: whatever may be followed by an optional piece ends without a comma
// or line end, and the piece that follows writes ",\n" before itself.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    /// A key and its value, indented, and the comma after it unless it is the last.
    void Key(int indent, std::string_view name, std::string_view value, bool comma = true) {
        // Without the comma the line end is left out as well, so that the next writer can begin
        // with either.
        out_ << std::string(indent, ' ') << "\"" << name << "\": \"" << Json(value) << "\"" << (comma ? ",\n" : "");
    }

    void Key(int indent, std::string_view name, long long value, bool comma = true) {
        out_ << std::string(indent, ' ') << "\"" << name << "\": " << value << (comma ? ",\n" : "");
    }

    void Test(const Ran& test) {
        const testing::TestInfo& info = *test.planned.info;
        constexpr int kIndent = 10;
        out_ << "        {\n";
        Key(kIndent, "name", info.name());
        if (info.value_param()) Key(kIndent, "value_param", info.value_param());
        if (info.type_param()) Key(kIndent, "type_param", info.type_param());
        Key(kIndent, "file", info.file());
        Key(kIndent, "line", info.line(), false);
        out_ << ",\n";
        Key(kIndent, "status", Status(test, true));
        Key(kIndent, "result", Result(test, true));
        Key(kIndent, "timestamp", Timestamp(test.outcome.start, false));
        Key(kIndent, "time", Seconds(test.outcome.elapsed) + "s");
        // The last fixed key has no comma because properties and failures, each of which may be
        // absent, bring their own.
        Key(kIndent, "classname", info.test_suite_name(), false);
        Details(test.outcome.parts, test.outcome.properties);
    }

    /// The rest of a test's object: its properties and failures.
    void Details(const std::vector<Part>& parts, const Properties& properties) {
        constexpr int kIndent = 10;
        PropertyKeys(kIndent, properties);
        bool first = true;
        for (const Part& part : parts) {
            // JSON gives no text for a skip; it shows only in the test's "result".
            if (part.skipped) continue;
            out_ << ",\n";
            // The array is opened at the first failure, not the first part. With a skip and then
            // two failures, the skip is passed over, the first failure writes a comma and opens
            // the array, and the second writes just a comma. If `first` is still true after the
            // loop, no array was opened and none is closed.
            if (std::exchange(first, false)) out_ << std::string(kIndent, ' ') << "\"failures\": [\n";
            out_ << std::string(kIndent, ' ') << "  {\n";
            Key(kIndent + 4, "failure", Location(part) + "\n" + part.message);
            Key(kIndent + 4, "type", "", false);
            out_ << "\n" << std::string(kIndent, ' ') << "  }";
        }
        if (!first) out_ << "\n" << std::string(kIndent, ' ') << "]";
        out_ << "\n        }";
    }

    /// Each after a comma, as GoogleTest writes them.
    void PropertyKeys(int indent, const Properties& properties) {
        for (const auto& [key, value] : properties) {
            out_ << ",\n" << std::string(indent, ' ') << "\"" << key << "\": \"" << Json(value) << "\"";
        }
    }

    /// What the program's environments recorded, when they failed, as GoogleTest writes it.
    void NonTestSuiteFailure(const Record& program) {
        out_ << "    {\n";
        Key(6, "name", "NonTestSuiteFailure");
        Key(6, "tests", 1);
        Key(6, "failures", 1);
        Key(6, "disabled", 0);
        Key(6, "skipped", 0);
        Key(6, "errors", 0);
        Key(6, "time", Seconds(0) + "s");
        Key(6, "timestamp", Timestamp(0, false));
        out_ << "      \"testsuite\": [\n        {\n";
        Key(10, "name", "");
        Key(10, "status", "RUN");
        Key(10, "result", "COMPLETED");
        Key(10, "timestamp", Timestamp(0, false));
        Key(10, "time", Seconds(0) + "s");
        Key(10, "classname", "", false);
        Details(program.parts, program.properties);
        out_ << "\n      ]\n    }";
    }

    void Write(const Round& round) {
        const Suites suites = BySuite(round);
        const Counts all = CountOf(Everything(round));
        out_ << "{\n";
        Key(2, "tests", all.tests);
        Key(2, "failures", all.failures);
        Key(2, "disabled", all.disabled);
        Key(2, "errors", 0);
        if (round.seed) Key(2, "random_seed", *round.seed);
        Key(2, "timestamp", Timestamp(round.start, false));
        Key(2, "time", Seconds(round.elapsed) + "s", false);
        PropertyKeys(2, round.program.properties);
        // Written after the properties, whether there were none or several, since "name" still
        // follows.
        out_ << ",\n";
        Key(2, "name", "AllTests");
        out_ << "  \"testsuites\": [\n";
        bool firstSuite = true;
        for (const auto& [index, tests] : suites) {
            if (!std::exchange(firstSuite, false)) out_ << ",\n";
            const Counts counts = CountOf(tests);
            out_ << "    {\n";
            Key(6, "name", tests.front()->planned.info->test_suite_name());
            Key(6, "tests", counts.tests);
            Key(6, "failures", counts.failures);
            Key(6, "disabled", counts.disabled);
            Key(6, "errors", 0);
            Key(6, "timestamp", Timestamp(counts.span.First(), false));
            Key(6, "time", Seconds(counts.span.Length()) + "s", false);
            PropertyKeys(6, counts.properties);
            out_ << ",\n      \"testsuite\": [\n";
            bool firstTest = true;
            for (const Ran* test : tests) {
                if (!std::exchange(firstTest, false)) out_ << ",\n";
                Test(*test);
            }
            out_ << "\n      ]\n    }";
        }
        // `firstSuite` is still true here when the round reported no tests, and this suite is then
        // the first in the array.
        if (round.program.Failed()) {
            // GoogleTest 1.12 leaves out this comma, which leaves its file unreadable.
            if (!firstSuite) out_ << ",\n";
            NonTestSuiteFailure(round.program);
        }
        out_ << "\n  ]\n}\n";
    }

private:
    std::ostream& out_;
};

}  // namespace

std::optional<ReportFile> AskedReport(const std::string& program) {
    const std::string flag = GTEST_FLAG_GET(output);
    if (flag.empty()) return std::nullopt;
    const std::size_t colon = flag.find(':');
    // Without a colon the position is npos and the whole flag is the format: "xml" gives
    // test_detail.xml in the current folder, while "xml:out/r.xml" gives out/r.xml below it.
    ReportFile file{flag.substr(0, colon)};
    if (file.format != "xml" && file.format != "json") return std::nullopt;
    if (colon == flag.npos) {
        file.path = fs::current_path() / ("test_detail." + file.format);
        return file;
    }
    // Joining with an absolute path yields that path alone, so "xml:/tmp/r.xml" is not placed
    // under the current folder.
    const fs::path path = fs::current_path() / flag.substr(colon + 1);
    if (!flag.ends_with('/') && !flag.ends_with(':')) {
        file.path = path;
        return file;
    }
    // A folder: the program's name there, numbered so as to leave an earlier report alone.
    const std::string name = fs::path(program).filename();
    // The first try has no number: for a program named unit and "json:reports/", unit.json is
    // tried, then unit_1.json, unit_2.json. The name is only chosen, not created, so asking again
    // after a report is written would give the next number; keep the result to replace the same
    // file in later rounds.
    for (int number = 0;; ++number) {
        const fs::path candidate = path / (name + (number ? "_" + std::to_string(number) : "") + "." + file.format);
        if (fs::exists(candidate)) continue;
        file.path = candidate;
        return file;
    }
}

void WriteReport(const ReportFile& file, const Round& round) {
    const fs::path path(file.path);
    std::error_code error;
    // An error is not acted on here; if the folder is missing, opening the file fails and the
    // check after writing throws.
    fs::create_directories(path.parent_path(), error);
    // A file is replaced whole, so that no reader sees half a report; a link or a device, such as /dev/stdout, is
    // written through as GoogleTest writes it.
    const fs::file_status status = fs::symlink_status(path, error);
    // The link itself is examined, not its target. A link to a regular file therefore counts as in
    // place; renaming onto it would replace the link and leave its target as it was. A path that
    // does not exist yet takes the partial file.
    const bool inPlace = fs::exists(status) && !fs::is_regular_file(status);
    // The partial file lies in the same folder, hence normally on the same file system, which a
    // rename needs.
    const fs::path written = inPlace ? path : fs::path(path.string() + ".partial");
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        if (file.format == "xml")
            Xml(out).Write(round);
        else
            JsonWriter(out).Write(round);
        // Buffered text may fail only when it reaches the disk, for example a full one, so it is
        // flushed before the check. If this throws, the rename is not reached and an earlier
        // regular report stays as it was.
        out.flush();
        if (!out) throw std::runtime_error("cannot write the report " + written.string());
    }
    // The block above has closed the stream by now, so the file is complete when it takes the
    // report's name.
    if (!inPlace) fs::rename(written, path);
}

}  // namespace testmain
