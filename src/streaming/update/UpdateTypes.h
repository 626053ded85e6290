/*
 * Declares the single call that registers the update types for reflection.
 */
#pragma once

void RegisterUpdateTypes();
