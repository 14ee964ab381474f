// Quillmere stand-in engine: the script frame and the call of a native thunk.
#include "UObject/Stack.h"

#include "UObject/Class.h"

FFrame::FFrame(UObject* InObject, UFunction* InNode, void* InLocals, void* const* InOutParms)
	: Node(InNode), Object(InObject), Locals(static_cast<uint8*>(InLocals)), OutParms(InOutParms),
	  NextParm(CastField<FProperty>(InNode->ChildProperties)), NextParmIndex(0)
{
}

FProperty* FFrame::StepToNextParm(const FFieldClass* ExpectedKind)
{
	FProperty* Parm = NextParm;
	// The generated thunk and the reflected parameter list come from the same declaration; a mismatch means the
	// frame was made for another function.
	if (!Parm || Parm->HasAnyPropertyFlags(CPF_ReturnParm) || !Parm->IsA(ExpectedKind))
	{
		UE::Core::Private::OnFatalError("FFrame: the thunk reads a parameter that the function does not have");
	}
	NextParm = CastField<FProperty>(Parm->Next);
	++NextParmIndex;
	return Parm;
}

void FFrame::StepCompiledIn(void* Result, const FFieldClass* ExpectedKind)
{
	const FProperty* Parm = StepToNextParm(ExpectedKind);
	Parm->CopyCompleteValue(Result, Parm->ContainerPtrToValuePtr(Locals));
}

void* FFrame::StepCompiledInRef(void* Temporary, const FFieldClass* ExpectedKind)
{
	const int32 ParmIndex = NextParmIndex;
	const FProperty* Parm = StepToNextParm(ExpectedKind);
	if (OutParms && OutParms[ParmIndex])
	{
		return OutParms[ParmIndex];
	}
	// An output starts from the temporary's default value; an input by reference holds the argument.
	if (!Parm->HasAnyPropertyFlags(CPF_OutParm))
	{
		Parm->CopyCompleteValue(Temporary, Parm->ContainerPtrToValuePtr(Locals));
	}
	return Temporary;
}

void FFrame::Finish()
{
	if (NextParm && !NextParm->HasAnyPropertyFlags(CPF_ReturnParm))
	{
		UE::Core::Private::OnFatalError("FFrame: the thunk finished before reading every parameter");
	}
	NextParm = nullptr;
}

void UFunction::Invoke(UObject* Obj, FFrame& Stack, void* const Result)
{
	if (!Func || Stack.Node != this)
	{
		UE::Core::Private::OnFatalError("UFunction::Invoke: no thunk, or a frame made for another function");
	}
	const FProperty* ReturnProperty = Result ? nullptr : GetReturnProperty();
	if (!ReturnProperty)
	{
		Func(Obj, Stack, Result);
		return;
	}
	void* Temporary = FMemory::Malloc(static_cast<SIZE_T>(ReturnProperty->GetSize()),
									  static_cast<uint32>(ReturnProperty->GetMinAlignment()));
	ReturnProperty->InitializeValue(Temporary);
	Func(Obj, Stack, Temporary);
	ReturnProperty->DestroyValue(Temporary);
	FMemory::Free(Temporary);
}
