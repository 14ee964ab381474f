// QelLogger: the logging nodes' implementations, which return at once and touch none of their arguments.
#include "LoggerFunctionLibrary.h"

void ULoggerFunctionLibrary::LogInfo(const UObject*, const FString&, bool, bool, float, const FName) {}

void ULoggerFunctionLibrary::LogDisplay(const UObject*, const FString&, bool, bool, float, const FName) {}

void ULoggerFunctionLibrary::LogWarning(const UObject*, const FString&, bool, bool, float, const FName) {}

void ULoggerFunctionLibrary::LogError(const UObject*, const FString&, bool, bool, float, const FName) {}

void ULoggerFunctionLibrary::LogCritical(const UObject*, const FString&, bool, bool, float, const FName) {}

void ULoggerFunctionLibrary::LogFatal(const UObject*, const FString&, bool, bool, float, const FName, bool) {}
