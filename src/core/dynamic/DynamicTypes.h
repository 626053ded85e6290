/*
 * Declares the call that registers the dynamic types for reflection.
 */
#pragma once

void RegisterDynamicTypes();
