/*
 * Declares the one call that registers the animation event types.
 */
#pragma once

void RegisterAnimationEventTypes();
