// Quillmere stand-in engine: structures, classes, functions and enumerations.
#include "UObject/Class.h"

#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectRegistry.h"

#include <new>

namespace
{
// Cuts a full enumerator name down to what follows its last "::". The scan runs from the end, so
// "A::B::C" gives "C"; a name without "::" comes back whole.
FString ShortEnumeratorName(FName FullName)
{
	const FString Full = FullName.ToString();
	for (int32 Index = Full.Len() - 1; Index > 0; --Index)
	{
		if (Full[Index] == TEXT(':') && Full[Index - 1] == TEXT(':'))
		{
			return Full.Mid(Index + 1);
		}
	}
	return Full;
}
} // namespace

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	// The walk starts at this structure, so it counts as a child of itself. A null SomeBase gives
	// false, since the loop ends before null is compared.
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->GetFName() == Name)
		{
			return *It;
		}
	}
	return nullptr;
}

void UStruct::InitializeStruct(void* Dest) const
{
	// Zeroes the whole block first, so bytes that belong to no property, such as padding, are
	// defined too; the properties then initialise their values over the zeroes.
	FMemory::Memzero(Dest, static_cast<SIZE_T>(PropertiesSize));
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		It->InitializeValue_InContainer(Dest);
	}
}

void UStruct::DestroyStruct(void* Dest) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		It->DestroyValue_InContainer(Dest);
	}
}

void UScriptStruct::InitializeStruct(void* Dest) const
{
	if (CppStructOps->HasZeroConstructor())
	{
		FMemory::Memzero(Dest, static_cast<SIZE_T>(CppStructOps->GetSize()));
	}
	else
	{
		CppStructOps->Construct(Dest);
	}
}

void UScriptStruct::DestroyStruct(void* Dest) const
{
	if (CppStructOps->HasDestructor())
	{
		CppStructOps->Destruct(Dest);
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src) const
{
	// The type's own copy operation comes first, then a raw byte copy for plain data. When neither
	// applies, the copy covers only what the properties describe.
	if (CppStructOps->HasCopy())
	{
		CppStructOps->Copy(Dest, Src, 1);
	}
	else if (CppStructOps->IsPlainOldData())
	{
		FMemory::Memcpy(Dest, Src, static_cast<SIZE_T>(CppStructOps->GetSize()));
	}
	else
	{
		for (TFieldIterator<FProperty> It(this); It; ++It)
		{
			It->CopyCompleteValue_InContainer(Dest, Src);
		}
	}
}

FProperty* UFunction::GetReturnProperty() const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return *It;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOuterUClass() const
{
	return Cast<UClass>(GetOuter());
}

UFunction* UClass::FindFunctionByName(FName Name) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		// A class's own fields are searched before its super class's, so a redefinition hides the
		// inherited function. The first field with the name ends the search: if it is no
		// UFunction, the cast gives null and the super classes are not tried.
		for (UField* Field = Class->Children; Field; Field = Field->Next)
		{
			if (Field->GetFName() == Name)
			{
				return Cast<UFunction>(Field);
			}
		}
	}
	return nullptr;
}

UObject* UClass::GetDefaultObject() const
{
	if (!ClassDefaultObject)
	{
		// Belongs to the class: it lives for the whole process, outside the engine heap like the class itself.
		void* Memory = ::operator new(static_cast<size_t>(GetPropertiesSize()),
									  std::align_val_t(static_cast<size_t>(GetMinAlignment())));
		ClassConstructor(Memory);
		// Stored before AddObject runs, so a GetDefaultObject call made during registration
		// returns this object instead of building a second one.
		ClassDefaultObject = static_cast<UObject*>(Memory);
		FString Name(TEXT("Default__"));
		Name += GetName();
		FUObjectRegistry::Get().AddObject(ClassDefaultObject, const_cast<UClass*>(this), GetPackage(), FName(Name),
										  RF_Public | RF_ClassDefaultObject);
	}
	return ClassDefaultObject;
}

void UClass::AddNativeFunction(const TCHAR* Name, FNativeFuncPtr Pointer)
{
	const FName FunctionName(Name);
	for (FNativeFunctionLookup& Entry : NativeFunctionLookupTable)
	{
		// Adding a name again replaces its pointer, so the table keeps one entry per name.
		if (Entry.Name == FunctionName)
		{
			Entry.Pointer = Pointer;
			return;
		}
	}
	NativeFunctionLookupTable.push_back({FunctionName, Pointer});
}

FNativeFuncPtr UClass::FindNativeFunction(FName Name) const
{
	for (const FNativeFunctionLookup& Entry : NativeFunctionLookupTable)
	{
		if (Entry.Name == Name)
		{
			return Entry.Pointer;
		}
	}
	return nullptr;
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Index >= 0 && Index < NumEnums() ? Names[static_cast<size_t>(Index)].first : NAME_None;
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// INDEX_NONE widens to -1, which an enumerator may also hold, so the result alone cannot tell
	// a bad index from a real -1.
	return Index >= 0 && Index < NumEnums() ? Names[static_cast<size_t>(Index)].second : INDEX_NONE;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	return Index >= 0 && Index < NumEnums() ? ShortEnumeratorName(Names[static_cast<size_t>(Index)].first) : FString();
}

int32 UEnum::GetIndexByName(FName Name) const
{
	if (Name.IsNone())
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < NumEnums(); ++Index)
	{
		if (Names[static_cast<size_t>(Index)].first == Name)
		{
			return Index;
		}
	}
	// No full name matched, so the text is tried as a short name: "Value" finds "EType::Value".
	// Case is ignored because ToString gives the spelling interned first, which may differ in case
	// from the enumerator's.
	const FString Wanted = Name.ToString();
	for (int32 Index = 0; Index < NumEnums(); ++Index)
	{
		if (GetNameStringByIndex(Index).Equals(Wanted, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetValueByName(FName Name) const
{
	const int32 Index = GetIndexByName(Name);
	return Index == INDEX_NONE ? INDEX_NONE : GetValueByIndex(Index);
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	// Enumerators sharing a value resolve to the first in the table: with A = 1 and then B = 1,
	// looking up 1 gives A's index.
	for (int32 Index = 0; Index < NumEnums(); ++Index)
	{
		if (Names[static_cast<size_t>(Index)].second == Value)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index == INDEX_NONE ? FString() : GetNameStringByIndex(Index);
}

int64 UEnum::GetMaxEnumValue() const
{
	return Names.empty() ? 0 : Names.back().second;
}
