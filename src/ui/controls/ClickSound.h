#pragma once

/// The sound of the screens' controls. Silent while there is no sound controller.
void PlayClickSound();
