/*
 * Declares the call that registers the host bridge's reflected types.
 */
#pragma once

void RegisterHostTypes();
