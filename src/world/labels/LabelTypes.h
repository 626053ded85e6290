/*
 * Declares the one call that registers the label types.
 */
#pragma once

void RegisterLabelTypes();
