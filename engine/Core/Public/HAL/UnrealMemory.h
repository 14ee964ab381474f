// Quillmere stand-in engine: the engine heap.
#pragma once

#include "CoreTypes.h"

#include <cstring>

// Every engine allocation (strings, arrays, engine and module objects) goes through FMemory, which counts the
// blocks and bytes currently allocated (FMemoryCounters). Out of memory is fatal: these functions never return null
// for a non-zero request.
struct FMemory
{
	// Alignment 0 means the default alignment (16 bytes); larger powers of two are honoured.
	// A request of zero bytes still returns a unique block that must be freed.
	static void* Malloc(SIZE_T Count, uint32 Alignment = 0);
	// Realloc(nullptr, N) allocates; Realloc(P, 0) frees P and returns nullptr.
	static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = 0);
	// Free(nullptr) does nothing.
	static void Free(void* Original);

	static void* Memcpy(void* Dest, const void* Src, SIZE_T Count)
	{
		return Count ? std::memcpy(Dest, Src, Count) : Dest;
	}
	static void* Memmove(void* Dest, const void* Src, SIZE_T Count)
	{
		return Count ? std::memmove(Dest, Src, Count) : Dest;
	}
	static void* Memzero(void* Dest, SIZE_T Count) { return Count ? std::memset(Dest, 0, Count) : Dest; }
};
