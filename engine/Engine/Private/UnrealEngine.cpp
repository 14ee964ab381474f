// Quillmere stand-in engine: the engine object and its on-screen debug messages.
#include "Engine/Engine.h"

#include "UObject/UObjectCodeGen.h"

// Keeps the on-screen messages in one list; reusing a key rewrites the entry where it stands, so
// it keeps its place.
IMPLEMENT_INTRINSIC_CLASS(UEngine, Engine, nullptr)

UEngine* GEngine = nullptr;

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, const FString& DebugMessage)
{
	// Entries under INDEX_NONE never replace each other, so the search is skipped for them.
	if (Key != static_cast<uint64>(INDEX_NONE))
	{
		for (FScreenMessageString& Message : ScreenMessages)
		{
			if (Message.Key == Key)
			{
				Message.ScreenMessage = DebugMessage;
				Message.TimeToDisplay = TimeToDisplay;
				return;
			}
		}
	}
	ScreenMessages.Add(FScreenMessageString{Key, DebugMessage, TimeToDisplay});
}

void UEngine::ClearOnScreenDebugMessages()
{
	ScreenMessages.Reset();
}
