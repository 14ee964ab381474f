// Quillmere stand-in engine: the engine object and the debug messages it shows on screen.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// One line of on-screen debug text.
struct FScreenMessageString
{
	// The key it was added under; INDEX_NONE (as uint64) when it replaces nothing and nothing replaces it.
	uint64 Key = static_cast<uint64>(INDEX_NONE);
	FString ScreenMessage;
	// Seconds to show it, as the caller gave them.
	float TimeToDisplay = 0.0f;
};

// The running engine. The stand-in renders nothing, so it keeps the on-screen debug messages as the list a frame
// would draw, and no frame ever takes one away: they stay until cleared.
class UEngine : public UObject
{
	DECLARE_CLASS_INTRINSIC(UEngine, UObject)

public:
	// With Key INDEX_NONE the message is added below the others; with any other key it takes the place of the
	// message added under that key, or is added below the others when there is none.
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, const FString& DebugMessage);

	void ClearOnScreenDebugMessages();

private:
	friend struct FOnScreenMessages;

	TArray<FScreenMessageString> ScreenMessages;
};

// The engine object while the engine runs; null before start-up.
extern UEngine* GEngine;
