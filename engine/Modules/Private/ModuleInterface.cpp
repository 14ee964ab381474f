// Quillmere stand-in engine: module objects on the engine heap.
#include "Modules/ModuleInterface.h"

#include "HAL/UnrealMemory.h"

// Puts module objects on the FMemory heap through class-level new and delete, with the aligned
// forms passing an over-aligned class's alignment on to Malloc.
void* IModuleInterface::operator new(SIZE_T Size)
{
	return FMemory::Malloc(Size);
}

void* IModuleInterface::operator new(SIZE_T Size, std::align_val_t Alignment)
{
	return FMemory::Malloc(Size, static_cast<uint32>(Alignment));
}

void IModuleInterface::operator delete(void* Ptr)
{
	FMemory::Free(Ptr);
}

void IModuleInterface::operator delete(void* Ptr, std::align_val_t)
{
	FMemory::Free(Ptr);
}
