/*
 * Declares the one call that registers the showroom's types and pictures.
 */
#pragma once

void RegisterShowroomTypes();
