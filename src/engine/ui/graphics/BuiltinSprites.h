#pragma once

namespace Vessa {

/// Adds the toolkit's white shapes to the built-in assets. They share one texture, and so one draw call:
/// "Circle", "Checkmark", "Arrow" (pointing down), "Halo" (a disc that fades to its rim; sliced, a soft shadow) and
/// "RoundedPanel" (sliced, it has corners of radius 16).
void AddBuiltinSprites();

}  // namespace Vessa
