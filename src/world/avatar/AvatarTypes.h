/*
 * Declares the one call that registers the avatar types.
 */
#pragma once

void RegisterAvatarTypes();
