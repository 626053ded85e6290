/*
 * Declares the one call that registers the scenery components for reflection.
 */
#pragma once

void RegisterSceneryTypes();
