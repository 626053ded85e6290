/*
 * Declares the call that makes the logic types known to reflection.
 */
#pragma once

void RegisterLogicTypes();
