/*
 * Declares the one call that registers the start-up components.
 */
#pragma once

void RegisterStartupTypes();
