// Quillmere stand-in engine: fatal errors inside the core.
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

void UE::Core::Private::OnFatalError(const char* Message)
{
	std::fprintf(stderr, "Fatal error: %s\n", Message);
	std::fflush(stderr);
	std::abort();
}
