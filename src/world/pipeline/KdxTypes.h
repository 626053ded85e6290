#pragma once

/// Also makes the module's renderer the active one, so that every camera from now on joins the stack.
void RegisterKdxTypes();
