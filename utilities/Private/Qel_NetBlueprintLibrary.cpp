// Quillmere: an actor's network mode for graphs.

#include "Qel_NetBlueprintLibrary.h"

#include "GameFramework/Actor.h"

// A graph may pass no actor. The engine's query has no answer for that, so a null actor is answered as an actor
// with neither net driver nor world would be: standalone.

static ENetMode GetActorNetMode(const AActor* InActor)
{
	return InActor != nullptr ? InActor->GetNetMode() : NM_Standalone;
}

static_assert(static_cast<int>(EVeskNetMode::Standalone) == NM_Standalone &&
				  static_cast<int>(EVeskNetMode::DedicatedServer) == NM_DedicatedServer &&
				  static_cast<int>(EVeskNetMode::ListenServer) == NM_ListenServer &&
				  static_cast<int>(EVeskNetMode::Client) == NM_Client,
			  "EVeskNetMode takes the engine's net modes value for value");

EVeskNetMode UQel_NetBlueprintLibrary::GetNetMode(AActor* InActor)
{
	return static_cast<EVeskNetMode>(GetActorNetMode(InActor));
}

bool UQel_NetBlueprintLibrary::HasClientNetMode(const AActor* InActor)
{
	return GetActorNetMode(InActor) == NM_Client;
}
