/*
 * Declares the registration of the analytics types, which RegisterBridgeTypes calls.
 */
#pragma once

void RegisterAnalyticsTypes();
