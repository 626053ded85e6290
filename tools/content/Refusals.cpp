/*
 * Ends a run of checks by throwing one `Error` for all the noted lines, sorted in a copy so the
 * noted order stays.
 */
#include "content/Refusals.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace Content {

void Refusals::Raise() const {
    if (lines_.empty()) return;
    if (lines_.size() == 1) throw Vessa::Error(lines_.front());
    std::vector<std::string> lines = lines_;
    std::ranges::sort(lines);
    // With 53 lines, 50 stay and `hidden` is 3.
    const std::size_t hidden = lines.size() - std::min(lines.size(), kShown);
    lines.resize(lines.size() - hidden);
    if (hidden > 0) lines.push_back(Vessa::Format("and {0} more", hidden));
    throw Vessa::Error(Vessa::Format("{0} problems stop the build:\n{1}", lines_.size(), Vessa::Join(lines, "\n")));
}

}  // namespace Content
