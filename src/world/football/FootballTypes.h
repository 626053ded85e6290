/*
 * Declares the one call that registers the football game's types.
 */
#pragma once

void RegisterFootballTypes();
