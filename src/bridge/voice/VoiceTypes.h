#pragma once

void RegisterVoiceTypes();
