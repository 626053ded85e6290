/*
 * Declares the single call that registers the UI mask types.
 */
#pragma once

void RegisterUiMaskTypes();
