// Quillmere stand-in engine: everything of the core, in one include.
#pragma once

#include "CoreTypes.h"
#include "Misc/CoreMiscDefines.h"
#include "HAL/UnrealMemory.h"
#include "Misc/AssertionMacros.h"
#include "Containers/Array.h"
#include "Containers/ScriptArray.h"
#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"
#include "UObject/NameTypes.h"
#include "Misc/Parse.h"
