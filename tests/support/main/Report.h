#pragma once

// The report that --gtest_output asks for, in GoogleTest's own XML or JSON, of tests that ran in processes of their
// own.

#include <optional>
#include <string>

#include "support/main/Console.h"

namespace testmain {

struct ReportFile {
    std::string format;  ///< "xml" or "json"
    std::string path;
};

/// Where GoogleTest would write its report, found once as it finds it; nothing when none is asked for, or when the
/// format is unknown, which GoogleTest has already warned of.
std::optional<ReportFile> AskedReport(const std::string& program);

/// Replaces the report with one of `round`.
void WriteReport(const ReportFile& file, const Round& round);

}  // namespace testmain
