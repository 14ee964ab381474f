// Quillmere stand-in engine: building reflection objects from their compiled-in descriptions.
//
// Each type is built once, on first demand, after what it depends on (a class after its super class and package,
// a function after its class). Building nests: a class builds its functions, a function the types of its
// parameters. The reflection types are themselves classes, and the first of them cannot be given its class
// before that class exists, so every object made while building gets its class when the outermost build is done.
// Reflection objects live for the whole process, outside the engine heap.
#include "UObject/UObjectCodeGen.h"

#include "UObject/UnrealType.h"
#include "UObjectRegistry.h"

#include <new>

using UE::CoreUObject::Private::FatalError;

namespace UECodeGen_Private
{
// Turns static parameter tables into packages, classes, functions, structures and enums. The
// Construct functions test the caller's cached pointer and call a builder only when it is null.
// The builder opens an FScope, fetches what the type depends on, and, having dependencies, tests
// the pointer again, since fetching them may have built the same type. It then creates the object
// with NewReflectionObject, fills it and publishes it through the reference. When the outermost
// scope closes, the registry gives the new objects their classes.
struct FBuilder
{
	// Ties the construction depth to a C++ scope, so the early returns in the builders still
	// balance it. It has to open before the dependencies are fetched, or each of them would count
	// as an outermost build.
	class FScope
	{
	public:
		FScope() { FUObjectRegistry::Get().BeginConstruction(); }
		~FScope() { FUObjectRegistry::Get().EndConstruction(); }
		FScope(const FScope&) = delete;
		FScope& operator=(const FScope&) = delete;
	};

	template <class T>
	static T* NewReflectionObject(UObject* Outer, FName Name)
	{
		T* Object = ::new T();
		FUObjectRegistry& Registry = FUObjectRegistry::Get();
		Registry.AddObject(Object, nullptr, Outer, Name, RF_Public | RF_MarkAsNative);
		// Passes the function instead of calling it. While the class of UClass itself is being
		// made, its pointer is not published yet, and a call here would start building it again
		// without end.
		Registry.DeferClass(Object, &T::StaticClass);
		return Object;
	}

	// Rounds up to a multiple of Alignment, which must be at least 1: 5 at alignment 4 gives (5 +
	// 3) / 4 * 4 = 8, while 8 stays 8.
	static int32 Align(int32 Value, int32 Alignment) { return (Value + Alignment - 1) / Alignment * Alignment; }

	// Callers give one owner and leave the other null: the structure for a direct property, the
	// enclosing field for an inner one. The enum, object and structure cases call a function that
	// may build the named type on the spot, nested in the caller's scope.
	static FProperty* NewProperty(const FPropertyParams& Params, UStruct* OwnerStruct, FField* OwnerField)
	{
		const FName Name(Params.Name);
		const EPropertyFlags Flags = Params.PropertyFlags;
		switch (Params.Kind)
		{
			case EPropertyGenFlags::Bool:
				return new FBoolProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Byte:
				return new FByteProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Int:
				return new FIntProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Int64:
				return new FInt64Property(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Float:
				return new FFloatProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Str:
				return new FStrProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Name:
				return new FNameProperty(OwnerStruct, OwnerField, Name, Flags);
			case EPropertyGenFlags::Enum:
				return new FEnumProperty(OwnerStruct, OwnerField, Name, Flags, Params.EnumFunc());
			case EPropertyGenFlags::Object:
				return new FObjectProperty(OwnerStruct, OwnerField, Name, Flags, Params.ClassFunc());
			case EPropertyGenFlags::Struct:
				return new FStructProperty(OwnerStruct, OwnerField, Name, Flags, Params.ScriptStructFunc());
			case EPropertyGenFlags::Array:
			{
				FArrayProperty* Array = new FArrayProperty(OwnerStruct, OwnerField, Name, Flags);
				// Made after the array because it needs the array as its owner. The recursion
				// handles arrays of arrays too.
				Array->Inner = NewProperty(*Params.Inner, nullptr, Array);
				return Array;
			}
		}
		FatalError("Unknown kind of property in a compiled-in description");
	}

	// Adds the properties in declaration order. With bLayOut, places each after the previous one at its alignment
	// (a function's parameter block); otherwise each keeps the offset of its C++ field.
	static void AddProperties(UStruct* Struct, const FPropertyParams* Params, int32 NumParams, bool bLayOut)
	{
		// Points at the link to be written next, first the list head and then each Next, so the
		// first property needs no special case.
		FField** Tail = &Struct->ChildProperties;
		int32 Size = 0;
		int32 MinAlignment = 1;
		for (int32 Index = 0; Index < NumParams; ++Index)
		{
			FProperty* Property = NewProperty(Params[Index], Struct, nullptr);
			if (bLayOut)
			{
				// Sizes 1, 4 and 1 with alignments 1, 4 and 1 land at offsets 0, 4 and 8. Size
				// ends at 9, and the block is rounded up to 12 after the loop.
				Property->Offset_Internal = Align(Size, Property->GetMinAlignment());
				Size = Property->Offset_Internal + Property->GetSize();
				MinAlignment = Property->GetMinAlignment() > MinAlignment ? Property->GetMinAlignment() : MinAlignment;
			}
			else
			{
				Property->Offset_Internal = Params[Index].Offset;
			}
			*Tail = Property;
			Tail = &Property->Next;
		}
		if (bLayOut)
		{
			// Without parameters this gives size 0 and alignment 1.
			Struct->PropertiesSize = Align(Size, MinAlignment);
			Struct->MinAlignment = MinAlignment;
		}
	}

	static void BuildClass(UClass*& OutClass, const FClassParams& Params)
	{
		FScope Scope;
		UClass* Super = Params.SuperClassFunc ? Params.SuperClassFunc() : nullptr;
		UPackage* Package = Params.PackageFunc();
		// The super class may have built this class already, for example when one of its functions
		// takes a parameter of this type. A second object would then be added under the same name.
		if (OutClass)
		{
			return;
		}
		UClass* Class = NewReflectionObject<UClass>(Package, FName(Params.Name));
		Class->SuperStruct = Super;
		Class->ClassFlags = Params.ClassFlags;
		Class->PropertiesSize = Params.PropertiesSize;
		Class->MinAlignment = Params.MinAlignment;
		Class->ClassConstructor = Params.ClassConstructor;
		// A class without its own config name inherits that of its super class, which is set
		// before the super class is published.
		Class->ClassConfigName =
			Params.ConfigName ? FName(Params.ConfigName) : (Super ? Super->ClassConfigName : NAME_None);
		// Must come before the functions are built, because BuildFunction looks up its native
		// pointer in this table.
		for (int32 Index = 0; Index < Params.NumNativeFunctions; ++Index)
		{
			Class->AddNativeFunction(Params.NativeFunctions[Index].Name, Params.NativeFunctions[Index].Pointer);
		}
		// Published before its functions are built, which find it through their outer.
		OutClass = Class;
		UField** Tail = &Class->Children;
		for (int32 Index = 0; Index < Params.NumFunctions; ++Index)
		{
			UFunction* Function = Params.FunctionLinkArray[Index].CreateFuncPtr();
			*Tail = Function;
			Tail = &Function->Next;
		}
	}

	static void BuildFunction(UFunction*& OutFunction, const FFunctionParams& Params)
	{
		FScope Scope;
		UClass* Class = Params.OuterFunc();
		if (OutFunction)
		{
			// Building the class built this function.
			return;
		}
		UFunction* Function = NewReflectionObject<UFunction>(Class, FName(Params.Name));
		Function->FunctionFlags = Params.FunctionFlags;
		AddProperties(Function, Params.PropertyArray, Params.NumProperties, true);
		// Counts every described property, so a return value is included.
		Function->NumParms = Params.NumProperties;
		// Valid only after AddProperties, which lays out the block and sets its size.
		Function->ParmsSize = Function->GetPropertiesSize();
		if (const FProperty* Result = Function->GetReturnProperty())
		{
			Function->ReturnValueOffset = Result->GetOffset_ForInternal();
		}
		if (Function->HasAnyFunctionFlags(FUNC_Native))
		{
			// Only native functions need an entry; for others Func is left as the constructor set
			// it.
			Function->Func = Class->FindNativeFunction(Function->GetFName());
			if (!Function->Func)
			{
				FatalError("A native function has no entry in its class's native-function table");
			}
		}
		OutFunction = Function;
	}

	static void BuildStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
	{
		FScope Scope;
		UPackage* Package = Params.PackageFunc();
		if (OutStruct)
		{
			return;
		}
		const FName Name(Params.Name);
		UScriptStruct* Struct = NewReflectionObject<UScriptStruct>(Package, Name);
		Struct->PropertiesSize = Params.SizeOf;
		Struct->MinAlignment = Params.AlignOf;
		// The package and structure names must match those given to RegisterCompiledInInfo, since
		// they are the only link between the two descriptions.
		Struct->CppStructOps = FUObjectRegistry::Get().FindStructOps(Package->GetFName(), Name);
		if (!Struct->CppStructOps)
		{
			FatalError("A structure was built without the operations object of its hand-over");
		}
		// Published before its properties, so that a property leading back to this structure gets
		// this object instead of building a second one. Size, alignment and operations are already
		// set by now, as FStructProperty reads them in its constructor.
		OutStruct = Struct;
		// Offsets come from the C++ fields, and the size and alignment set above stay as they are.
		AddProperties(Struct, Params.PropertyArray, Params.NumProperties, false);
	}

	static void BuildEnum(UEnum*& OutEnum, const FEnumParams& Params)
	{
		FScope Scope;
		UPackage* Package = Params.PackageFunc();
		if (OutEnum)
		{
			return;
		}
		UEnum* Enum = NewReflectionObject<UEnum>(Package, FName(Params.Name));
		Enum->CppForm = Params.CppForm;
		Enum->CppType = Params.CppType;
		const FString Name(Params.Name);
		FString OwnMaxName = Name;
		OwnMaxName += TEXT("_MAX");
		int64 MaxValue = 0;
		for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			const FName FullName(Params.Enumerators[Index].Name);
			const int64 Value = Params.Enumerators[Index].Value;
			Enum->Names.emplace_back(FullName, Value);
			// Tracks the highest value plus one. The first enumerator sets it unconditionally, so
			// negative values work: -5 and -3 give -4, then -2, where a start at 0 would have
			// stayed 0.
			MaxValue = Index == 0 || Value + 1 > MaxValue ? Value + 1 : MaxValue;
			// Reads the entry back by index, so it has to follow the emplace_back above.
			const FString Short = Enum->GetNameStringByIndex(Index);
			Enum->bContainsExistingMax =
				Enum->bContainsExistingMax || Short.Equals(TEXT("MAX")) || Short.Equals(OwnMaxName);
		}
		// Appends a closing entry unless the enum brings its own. EColor with values 0 and 4 gains
		// "EColor::EColor_MAX" with value 5; an enum without enumerators gets 0.
		if (!Enum->bContainsExistingMax)
		{
			FString MaxName = Name;
			MaxName += TEXT("::");
			MaxName += OwnMaxName;
			Enum->Names.emplace_back(FName(MaxName), MaxValue);
		}
		OutEnum = Enum;
	}

	// A package has no dependencies, so no second test of the pointer is needed. The scope still
	// matters: a package asked for on its own gets its class when it closes.
	static void BuildPackage(UPackage*& OutPackage, const FPackageParams& Params)
	{
		FScope Scope;
		UPackage* Package = NewReflectionObject<UPackage>(nullptr, FName(Params.Name));
		Package->PackageFlags = Params.PackageFlags;
		OutPackage = Package;
	}
};

void ConstructUClass(UClass*& OutClass, const FClassParams& Params)
{
	if (!OutClass)
	{
		FBuilder::BuildClass(OutClass, Params);
	}
}

void ConstructUFunction(UFunction*& OutFunction, const FFunctionParams& Params)
{
	if (!OutFunction)
	{
		FBuilder::BuildFunction(OutFunction, Params);
	}
}

void ConstructUScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
{
	if (!OutStruct)
	{
		FBuilder::BuildStruct(OutStruct, Params);
	}
}

void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params)
{
	if (!OutEnum)
	{
		FBuilder::BuildEnum(OutEnum, Params);
	}
}

void ConstructUPackage(UPackage*& OutPackage, const FPackageParams& Params)
{
	if (!OutPackage)
	{
		FBuilder::BuildPackage(OutPackage, Params);
	}
}
} // namespace UECodeGen_Private
