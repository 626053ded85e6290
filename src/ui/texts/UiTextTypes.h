/*
 * Declares the single call that registers the UI text types.
 */
#pragma once

void RegisterUiTextTypes();
