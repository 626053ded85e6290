/*
 * Declares the one call that registers the notch components' types.
 */
#pragma once

void RegisterNotchTypes();
