/*
 * Declares the one call that registers the sharing types.
 */
#pragma once

void RegisterSharingTypes();
