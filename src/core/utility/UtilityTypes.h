/*
 * Declares the one call that registers the utility types.
 */
#pragma once

void RegisterUtilityTypes();
