#pragma once

/// Makes the files of app/builtin known to `BuiltinAssets`, each by its name without the ending: the scene "Startup",
/// the update screen "UIUpdaterInternal", and their parts.
void AddBuiltinScreens();
