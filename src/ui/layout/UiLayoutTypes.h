/*
 * Declares the one call that registers the layout component types.
 */
#pragma once

void RegisterUiLayoutTypes();
