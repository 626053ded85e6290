#pragma once

#include "engine/assets/Stream.h"

namespace Vessa {

/// The video library makes room for some of an MP4's tables as their counts claim, before it reads them, and for a
/// compressed movie header as its stated size claims: a file of a few kilobytes could have it reserve gigabytes.
/// Raises an `Error` for a table that claims more entries than its box holds, or a header that claims more than its
/// compressed bytes can. Leaves the stream where it was. A file that is no MP4 passes, for the library to judge.
void CheckMp4Tables(Stream& stream);

}  // namespace Vessa
