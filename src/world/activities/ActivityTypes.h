/*
 * Declares the one call that registers the activity types.
 */
#pragma once

void RegisterActivityTypes();
