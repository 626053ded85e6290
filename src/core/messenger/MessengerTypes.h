/*
 * Declares the function that registers the messenger types for reflection.
 */
#pragma once

void RegisterMessengerTypes();
