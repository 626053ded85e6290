#pragma once

/// Connects the few calls that run from a lower floor to a higher one, and gives the engine the module's own settings.
void WireFloors();
