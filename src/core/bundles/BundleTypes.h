#pragma once

void RegisterBundleTypes();
