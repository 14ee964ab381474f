// QelLogger: the Blueprint logging nodes, one per severity level.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "LoggerFunctionLibrary.generated.h"

// Every node accepts its arguments and does nothing: no log line, nothing on screen, and LogFatal never stops
// the program, whatever the flags say.
UCLASS()
class QELLOGGER_API ULoggerFunctionLibrary : public UBlueprintFunctionLibrary
{
	// Expands to the reflection code from the generated header, which is why that header is the
	// last include. Access is private after the macro, so the public label below is what lets
	// Blueprint and C++ callers reach the nodes.
	GENERATED_BODY()

public:
	// The metadata string lists parameters by spelling, so a renamed parameter must be renamed
	// there too. The listed pins are folded into the node's advanced section, which leaves
	// InString in plain view.
	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key"))
	static void LogInfo(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
						bool bPrintToLog, float Duration, const FName Key);

	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key"))
	static void LogDisplay(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
						   bool bPrintToLog, float Duration, const FName Key);

	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key"))
	static void LogWarning(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
						   bool bPrintToLog, float Duration, const FName Key);

	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key"))
	static void LogError(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
						 bool bPrintToLog, float Duration, const FName Key);

	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key"))
	static void LogCritical(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
							bool bPrintToLog, float Duration, const FName Key);

	// Takes one more flag than its siblings, and its advanced list names that flag as well. Since
	// the body is empty, control returns to the caller even when Crush is true, so a graph must
	// not count on this node to end a path of execution.
	UFUNCTION(BlueprintCallable, Category = "Logging",
			  meta = (AdvancedDisplay = "bPrintToScreen,bPrintToLog,Duration,Key,Crush"))
	static void LogFatal(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen,
						 bool bPrintToLog, float Duration, const FName Key, bool Crush);
};
