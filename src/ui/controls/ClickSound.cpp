/*
 * Plays one fixed sound through the sound controller, if there is one.
 */
#include "ui/controls/ClickSound.h"

#include "world/sound/SoundController.h"

void PlayClickSound() {
    if (SoundController::instance) SoundController::instance->PlaySound("click.wav");
}
