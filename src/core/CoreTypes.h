#pragma once

/// Describes the types of this floor and of those below it. Further calls do nothing.
void RegisterCoreTypes();
