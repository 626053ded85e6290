/*
 * Declares the call that registers the settings types for reflection.
 */
#pragma once

void RegisterSettingsTypes();
