/*
 * Declares the one call that registers the scene tools' types.
 */
#pragma once

void RegisterSceneToolTypes();
