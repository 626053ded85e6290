/*
 * Declares the one call that sets up layer names and helper types.
 */
#pragma once

void RegisterHelperTypes();
