// Quillmere: the QelUtils module.

#include "Modules/ModuleManager.h"

// Holds no state, so its load and unload hooks have nothing to do.
class FQelUtilsModule : public IModuleInterface
{
public:
	virtual void StartupModule() override {}

	virtual void ShutdownModule() override {}
};

IMPLEMENT_MODULE(FQelUtilsModule, QelUtils)
