/*
 * Declares the single call that registers the session's types.
 */
#pragma once

void RegisterSessionTypes();
