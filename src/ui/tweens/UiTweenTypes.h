/*
 * Declares the one call that registers the tween types.
 */
#pragma once

void RegisterUiTweenTypes();
