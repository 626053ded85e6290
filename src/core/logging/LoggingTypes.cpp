#include "core/logging/LoggingTypes.h"

#include "core/logging/Logger.h"
#include "core/logging/LoggerHelper.h"
#include "core/logging/LoggerOnClick.h"
#include "engine/reflect/Type.h"

void RegisterLoggingTypes() {
    Register<Logger, LoggerHelper, LoggerOnClick>();
    RegisterEnum<LoggerHelper::LOG_TYPE>(
        {{"Log", LoggerHelper::LOG_TYPE::Log}, {"Error", LoggerHelper::LOG_TYPE::Error}});
}
