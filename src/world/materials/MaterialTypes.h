/*
 * Declares the call that makes the material types known to reflection.
 */
#pragma once

void RegisterMaterialTypes();
