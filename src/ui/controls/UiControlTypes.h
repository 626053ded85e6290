/*
 * Declares the one call that registers the UI control types.
 */
#pragma once

void RegisterUiControlTypes();
