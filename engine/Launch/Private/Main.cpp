// Quillmere stand-in engine: the game executable's entry point.
#include "Launch/LaunchEngineLoop.h"

int main(int ArgC, char** ArgV)
{
	return GuardedMain(ArgC, ArgV);
}
