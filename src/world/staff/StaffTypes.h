/*
 * Declares the one function that registers the staff types.
 */
#pragma once

void RegisterStaffTypes();
