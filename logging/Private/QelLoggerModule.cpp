// QelLogger: the module object and its registration.
#include "Modules/ModuleManager.h"

class FQelLoggerModule : public IModuleInterface
{
public:
	virtual void StartupModule() override {}

	virtual void ShutdownModule() override {}
};

IMPLEMENT_MODULE(FQelLoggerModule, QelLogger)
