// Quillmere stand-in engine: constants used throughout the engine.
#pragma once

#include "CoreTypes.h"

// The index that lookups return when they find nothing.
inline constexpr int32 INDEX_NONE = -1;
