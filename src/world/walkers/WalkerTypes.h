/*
 * Declares the single call that registers the walker types and GraphType.
 */
#pragma once

void RegisterWalkerTypes();
