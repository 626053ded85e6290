#pragma once

void RegisterTuningTypes();
