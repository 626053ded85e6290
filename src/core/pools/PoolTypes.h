/*
 * Declares the call that registers the pool types for reflection.
 */
#pragma once

void RegisterPoolTypes();
