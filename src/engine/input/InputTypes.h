#pragma once

namespace Vessa {

void RegisterInputTypes();
/// A part of the above that may come first, and again: a replay reads keys by these names.
void RegisterKeyCodes();

}  // namespace Vessa
