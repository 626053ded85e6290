#pragma once

void RegisterLuaTypes();
