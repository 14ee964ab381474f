// Names built by a static initialiser of another file, before or after the name table's own first use.
#include "UObject/NameTypes.h"

FName GNameFromStaticInit(TEXT("StaticallyInitialisedName"));
FName GNoneFromStaticInit(TEXT("NONE"));
