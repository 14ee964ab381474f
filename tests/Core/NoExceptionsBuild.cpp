// Compiled with -fno-exceptions: every template of the core, fully instantiated, must build that way.
#include "CoreMinimal.h"

template class TArray<FString>;
template class TArray<FName>;
template class TArray<TArray<int32>>;
template class TArray<uint8>;
