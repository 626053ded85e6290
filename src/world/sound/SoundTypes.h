/*
 * Declares the one function that registers the sound types.
 */
#pragma once

void RegisterSoundTypes();
