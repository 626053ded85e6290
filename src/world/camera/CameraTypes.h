/*
 * Declares the one call that registers the camera types for reflection.
 */
#pragma once

void RegisterCameraTypes();
