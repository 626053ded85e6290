/*
 * Declares the one call that registers the UI effect types.
 */
#pragma once

void RegisterUiEffectTypes();
