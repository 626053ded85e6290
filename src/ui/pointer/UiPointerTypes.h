/*
 * Declares the single call that registers the UI pointer types.
 */
#pragma once

void RegisterUiPointerTypes();
