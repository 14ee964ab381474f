// RapidFuzz module: the module object and its registration.
#include "Modules/ModuleManager.h"

class FRapidFuzzModule : public IModuleInterface
{
public:
	void StartupModule() override {}

	void ShutdownModule() override {}
};

IMPLEMENT_MODULE(FRapidFuzzModule, RapidFuzz)
