/*
 * Declares the one call that registers the guide component types.
 */
#pragma once

void RegisterUiGuideTypes();
