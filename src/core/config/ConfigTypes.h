/*
 * Declares the call that registers the configuration types for reflection.
 */
#pragma once

void RegisterConfigTypes();
