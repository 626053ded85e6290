#pragma once

void RegisterLoggingTypes();
