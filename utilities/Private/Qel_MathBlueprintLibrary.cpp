// Quillmere: integer shifts for graphs.

#include "Qel_MathBlueprintLibrary.h"

// The count is reduced to the width's low bits before shifting, so no shift is ever by the width or more, nor
// negative. Left shifts run on the unsigned representation: shifting a negative signed value left is undefined.

int32 UQel_MathBlueprintLibrary::LeftShift_Int32(const int32 a, const int32 b)
{
	const uint32 Count = static_cast<uint32>(b) & 31u;
	return static_cast<int32>(static_cast<uint32>(a) << Count);
}

int64 UQel_MathBlueprintLibrary::LeftShift_Int64(const int64 a, const int64 b)
{
	const uint64 Count = static_cast<uint64>(b) & 63u;
	return static_cast<int64>(static_cast<uint64>(a) << Count);
}

int32 UQel_MathBlueprintLibrary::RightShift_Int32(const int32 a, const int32 b)
{
	const uint32 Count = static_cast<uint32>(b) & 31u;
	return a >> Count;
}

int64 UQel_MathBlueprintLibrary::RightShift_Int64(const int64 a, const int64 b)
{
	const uint64 Count = static_cast<uint64>(b) & 63u;
	return a >> Count;
}
