// Quillmere stand-in engine: the log of what static initialisers hand to the engine.
#include "Misc/CompiledInHandOverLog.h"

namespace
{
// Made on first use, static initialisation included, and never destroyed.
std::vector<FCompiledInHandOver>& HandOvers()
{
	static std::vector<FCompiledInHandOver>* const Log = new std::vector<FCompiledInHandOver>();
	return *Log;
}
} // namespace

void AddCompiledInHandOver(ECompiledInKind Kind, const TCHAR* PackageName, const TCHAR* Name)
{
	HandOvers().push_back({Kind, PackageName ? PackageName : TEXT(""), Name ? Name : TEXT("")});
}

const std::vector<FCompiledInHandOver>& GetCompiledInHandOverLog()
{
	return HandOvers();
}

const TCHAR* LexToString(ECompiledInKind Kind)
{
	switch (Kind)
	{
		case ECompiledInKind::Module:
			return TEXT("Module");
		case ECompiledInKind::Package:
			return TEXT("Package");
		case ECompiledInKind::Class:
			return TEXT("Class");
		case ECompiledInKind::Struct:
			return TEXT("Struct");
		case ECompiledInKind::Enum:
			return TEXT("Enum");
	}
	return TEXT("");
}
