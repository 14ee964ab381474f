// Quillmere stand-in engine: everything a generated .gen.cpp needs.
#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectCodeGen.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
