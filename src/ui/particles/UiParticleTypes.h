/*
 * Declares the single call that registers the UI particle types.
 */
#pragma once

void RegisterUiParticleTypes();
