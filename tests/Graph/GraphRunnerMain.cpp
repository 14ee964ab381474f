// QuillGraphRunner: runs one graph file against the modules linked into it, with "self" an actor in a standalone
// world. Exit status as the game's: 0 after a run, 2 for a bad command line or a bad graph.
#include "CoreMinimal.h"
#include "Engine/GameWorld.h"
#include "GameFramework/Actor.h"
#include "Graph/GraphRunner.h"

#include <cstring>
#include <iostream>

int main(int ArgC, char** ArgV)
{
	if (ArgC != 2)
	{
		std::cerr << "usage: QuillGraphRunner GRAPHFILE\n";
		return 2;
	}
	const FUTF8ToTCHAR Path(ArgV[1], static_cast<int32>(std::strlen(ArgV[1])));
	AActor* Self = CreateActorInNewWorld(NM_Standalone);
	return RunGraphFile(FString(Path.Length(), Path.Get()), Self, std::cout, std::cerr);
}
