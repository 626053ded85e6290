/*
 * Declares the call that registers the zone component types for reflection.
 */
#pragma once

void RegisterZoneTypes();
