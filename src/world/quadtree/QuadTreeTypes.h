/*
 * Declares the call that makes the quadtree's types known to reflection.
 */
#pragma once

void RegisterQuadTreeTypes();
