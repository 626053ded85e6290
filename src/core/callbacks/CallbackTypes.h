/*
 * Declares the call that registers the callback types for reflection.
 */
#pragma once

void RegisterCallbackTypes();
