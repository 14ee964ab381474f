// Quillmere stand-in engine: the script frame through which a native thunk reads its parameters.
#pragma once

#include "UObject/Script.h"
#include "UObject/UnrealType.h"

// The frame of one call, made by the caller (the graph runner, a test) for one function:
//   - Object: the object the call is made on, or null (the libraries' static functions ignore it);
//   - Locals: the parameter block, Function->ParmsSize bytes aligned to Function->GetMinAlignment(), holding
//     every parameter at its property's offset, constructed (UFunction::InitializeStruct does that) and with the
//     inputs filled in;
//   - OutParms: null, or one address per parameter in declaration order (Function->NumParms entries, the result's
//     entry unused): the variable designated for that reference or output parameter, or null for none.
// The thunk reads the parameters in declaration order. A value parameter is copied from the block into the
// thunk's local. A reference or output parameter becomes a reference to its designated variable; without one, to a
// temporary of the thunk's: for an input by constant reference a copy of the block's value, for an output a
// default-constructed value (an empty array, a structure in its default state). The temporaries die with the
// thunk, so whatever the function writes into them is discarded.
struct FFrame
{
	FFrame(UObject* InObject, UFunction* InNode, void* InLocals, void* const* InOutParms = nullptr);

	UFunction* Node;
	UObject* Object;
	uint8* Locals;
	void* const* OutParms;

	// Copies the next parameter, a value parameter of kind TProperty, into Result (a constructed local).
	template <class TProperty>
	void StepCompiledIn(void* Result)
	{
		StepCompiledIn(Result, TProperty::StaticClass());
	}
	// The next parameter, a reference or output of kind TProperty: its designated variable, or Temporary (a
	// default-constructed local of the parameter's type) made ready as described above.
	template <class TProperty, class TNativeType>
	TNativeType& StepCompiledInRef(void* Temporary)
	{
		return *static_cast<TNativeType*>(StepCompiledInRef(Temporary, TProperty::StaticClass()));
	}
	// Steps past the end of the parameter list; fatal unless every parameter before the result was read.
	void Finish();

	void StepCompiledIn(void* Result, const FFieldClass* ExpectedKind);
	void* StepCompiledInRef(void* Temporary, const FFieldClass* ExpectedKind);

private:
	// The next parameter to read, and its index in declaration order.
	FProperty* NextParm;
	int32 NextParmIndex;

	FProperty* StepToNextParm(const FFieldClass* ExpectedKind);
};
