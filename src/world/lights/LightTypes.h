/*
 * Declares the one call that registers the light components for reflection.
 */
#pragma once

void RegisterLightTypes();
