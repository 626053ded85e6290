#pragma once

void RegisterSocketTypes();
