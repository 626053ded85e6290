/*
 * Declares the one call that registers the board types for reflection.
 */
#pragma once

void RegisterBoardTypes();
