#pragma once

/// Describes every type, wires the floors together and loads the start-up scene; the launch begins with the next
/// frame. A host calls it once, after it has filled in `Application`.
void StartModule();
