#pragma once

void RegisterBufferTypes();
