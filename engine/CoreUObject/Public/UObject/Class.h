// Quillmere stand-in engine: reflected types (structures, classes, functions, enumerations).
#pragma once

#include "UObject/Object.h"
#include "UObject/Script.h"

#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class FField;
class FProperty;
class UFunction;

// A reflected member of a structure or class that is itself an object: a function of a class.
class UField : public UObject
{
	DECLARE_CLASS_INTRINSIC(UField, UObject)

public:
	// The next field of the same owner, in declaration order.
	UField* Next = nullptr;
};

// Anything with properties laid out in a block of memory: structures, classes, and functions (whose parameters
// are their properties).
class UStruct : public UField
{
	DECLARE_CLASS_INTRINSIC(UStruct, UField)

public:
	UStruct* GetSuperStruct() const { return SuperStruct; }
	// True for this struct and for every struct that derives from it.
	bool IsChildOf(const UStruct* SomeBase) const;

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	// This struct's own properties, then those of its super structs.
	FProperty* FindPropertyByName(FName Name) const;

	// Constructs, in uninitialised memory of GetPropertiesSize() bytes, every property in its default state, and
	// destroys them again.
	virtual void InitializeStruct(void* Dest) const;
	virtual void DestroyStruct(void* Dest) const;

	// The struct's own properties in declaration order, linked by FField::Next.
	FField* ChildProperties = nullptr;
	// A class's functions in declaration order, linked by UField::Next.
	UField* Children = nullptr;

private:
	friend struct UECodeGen_Private::FBuilder;

	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
};

// What a C++ structure declares about itself to the engine. Every trait has a default derived from the type; a
// structure changes one by specialising TStructOpsTypeTraits. The engine has no serialiser, comparison, text export
// or hashing of its own for structures: a trait that claims one only records that the structure would supply it.
template <class CPPSTRUCT>
struct TStructOpsTypeTraitsBase2
{
	enum
	{
		// All-zero memory is a default-constructed value: true exactly for trivially constructible types.
		WithZeroConstructor = std::is_trivially_default_constructible_v<CPPSTRUCT>,
		WithNoDestructor = std::is_trivially_destructible_v<CPPSTRUCT>,
		// Copied with its copy assignment; plain old data is copied as bytes instead.
		WithCopy = !(std::is_trivial_v<CPPSTRUCT> && std::is_standard_layout_v<CPPSTRUCT>),
		WithSerializer = false,
		WithStructuredSerializer = false,
		WithPostSerialize = false,
		WithNetSerializer = false,
		WithNetDeltaSerializer = false,
		WithSerializeFromMismatchedTag = false,
		WithStructuredSerializeFromMismatchedTag = false,
		WithIdentical = false,
		WithExportTextItem = false,
		WithImportTextItem = false,
		WithAddStructReferencedObjects = false,
		WithPostScriptConstruct = false,
		WithGetTypeHash = false,
	};
};

template <class CPPSTRUCT>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<CPPSTRUCT>
{
};

// A reflected C++ structure.
class UScriptStruct : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UScriptStruct, UStruct)

public:
	// The engine's handle on the C++ type: its size, alignment, traits and native operations. Created for each
	// structure when its compiled-in description is handed over and kept for the whole process.
	struct ICppStructOps
	{
		ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
		virtual ~ICppStructOps() = default;

		int32 GetSize() const { return Size; }
		int32 GetAlignment() const { return Alignment; }

		virtual bool HasZeroConstructor() const = 0;
		// Runs the default constructor in uninitialised memory.
		virtual void Construct(void* Dest) const = 0;
		virtual bool HasDestructor() const = 0;
		virtual void Destruct(void* Dest) const = 0;
		virtual bool IsPlainOldData() const = 0;
		virtual bool HasCopy() const = 0;
		// Copy-assigns ArrayDim values; false when the structure has no native copy.
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) const = 0;
		virtual bool HasSerializer() const = 0;
		virtual bool HasStructuredSerializer() const = 0;
		virtual bool HasPostSerialize() const = 0;
		virtual bool HasNetSerializer() const = 0;
		virtual bool HasNetDeltaSerializer() const = 0;
		virtual bool HasSerializeFromMismatchedTag() const = 0;
		virtual bool HasStructuredSerializeFromMismatchedTag() const = 0;
		virtual bool HasIdentical() const = 0;
		virtual bool HasExportTextItem() const = 0;
		virtual bool HasImportTextItem() const = 0;
		virtual bool HasAddStructReferencedObjects() const = 0;
		virtual bool HasPostScriptConstruct() const = 0;
		virtual bool HasGetTypeHash() const = 0;

	private:
		int32 Size;
		int32 Alignment;
	};

	template <class CPPSTRUCT>
	struct TCppStructOps final : public ICppStructOps
	{
		using TTraits = TStructOpsTypeTraits<CPPSTRUCT>;

		TCppStructOps() : ICppStructOps(sizeof(CPPSTRUCT), alignof(CPPSTRUCT)) {}

		bool HasZeroConstructor() const override { return TTraits::WithZeroConstructor; }
		void Construct(void* Dest) const override { ::new (Dest) CPPSTRUCT(); }
		bool HasDestructor() const override { return !TTraits::WithNoDestructor; }
		void Destruct(void* Dest) const override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
		bool IsPlainOldData() const override
		{
			return std::is_trivial_v<CPPSTRUCT> && std::is_standard_layout_v<CPPSTRUCT>;
		}
		bool HasCopy() const override { return TTraits::WithCopy; }
		bool Copy(void* Dest, const void* Src, int32 ArrayDim) const override
		{
			if constexpr (TTraits::WithCopy)
			{
				CPPSTRUCT* TypedDest = static_cast<CPPSTRUCT*>(Dest);
				const CPPSTRUCT* TypedSrc = static_cast<const CPPSTRUCT*>(Src);
				for (int32 Index = 0; Index < ArrayDim; ++Index)
				{
					TypedDest[Index] = TypedSrc[Index];
				}
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasSerializer() const override { return TTraits::WithSerializer; }
		bool HasStructuredSerializer() const override { return TTraits::WithStructuredSerializer; }
		bool HasPostSerialize() const override { return TTraits::WithPostSerialize; }
		bool HasNetSerializer() const override { return TTraits::WithNetSerializer; }
		bool HasNetDeltaSerializer() const override { return TTraits::WithNetDeltaSerializer; }
		bool HasSerializeFromMismatchedTag() const override { return TTraits::WithSerializeFromMismatchedTag; }
		bool HasStructuredSerializeFromMismatchedTag() const override
		{
			return TTraits::WithStructuredSerializeFromMismatchedTag;
		}
		bool HasIdentical() const override { return TTraits::WithIdentical; }
		bool HasExportTextItem() const override { return TTraits::WithExportTextItem; }
		bool HasImportTextItem() const override { return TTraits::WithImportTextItem; }
		bool HasAddStructReferencedObjects() const override { return TTraits::WithAddStructReferencedObjects; }
		bool HasPostScriptConstruct() const override { return TTraits::WithPostScriptConstruct; }
		bool HasGetTypeHash() const override { return TTraits::WithGetTypeHash; }
	};

	template <class CPPSTRUCT>
	static ICppStructOps* NewCppStructOps()
	{
		return new TCppStructOps<CPPSTRUCT>();
	}

	ICppStructOps* GetCppStructOps() const { return CppStructOps; }

	// Through the native operations: the default constructor (or zeroing, for a zero-constructible structure),
	// the destructor, and the copy assignment (bytes for plain old data, else field by field).
	void InitializeStruct(void* Dest) const override;
	void DestroyStruct(void* Dest) const override;
	void CopyScriptStruct(void* Dest, const void* Src) const;

private:
	friend struct UECodeGen_Private::FBuilder;

	ICppStructOps* CppStructOps = nullptr;
};

// A reflected function. Its properties are its parameters in declaration order, the result (ReturnValue) last;
// Invoke calls its native thunk (see UObject/Stack.h).
class UFunction : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UFunction, UStruct)

public:
	EFunctionFlags FunctionFlags = FUNC_None;
	// Parameters, the result included.
	int32 NumParms = 0;
	// Bytes of the parameter block (every parameter at its offset, the result included); GetMinAlignment() gives
	// its alignment.
	int32 ParmsSize = 0;
	// The result's offset in the parameter block; INDEX_NONE when the function returns nothing.
	int32 ReturnValueOffset = INDEX_NONE;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != FUNC_None; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	FProperty* GetReturnProperty() const;
	UClass* GetOuterUClass() const;
	FNativeFuncPtr GetNativeFunc() const { return Func; }

	// Runs the thunk with Stack, a frame made for this function. Result is where the result is stored: initialised
	// storage of the result's type (the parameter block's result slot will do); for a function with a result,
	// null makes Invoke use and destroy a temporary of its own. Implemented by the script VM (QuillScript).
	void Invoke(UObject* Obj, FFrame& Stack, void* const Result);

private:
	friend struct UECodeGen_Private::FBuilder;

	FNativeFuncPtr Func = nullptr;
};

struct FNativeFunctionLookup
{
	FName Name;
	FNativeFuncPtr Pointer;
};

// A reflected class. The class of a module's object is named without its C++ prefix ("FuzzBlueprintLibrary").
class UClass : public UStruct
{
	DECLARE_CLASS_INTRINSIC(UClass, UStruct)

public:
	using ClassConstructorType = void (*)(void* Memory);

	EClassFlags ClassFlags = CLASS_None;
	// The configuration section; "Engine" from UObject unless a class names its own.
	FName ClassConfigName;

	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }

	// This class's functions, then its super classes'; null when none has the name.
	UFunction* FindFunctionByName(FName Name) const;

	// The class default object, made on first demand with the class's constructor; it lives in the class's
	// package as "Default__<ClassName>" for the whole process.
	UObject* GetDefaultObject() const;
	template <class T>
	T* GetDefaultObject() const
	{
		return Cast<T>(GetDefaultObject());
	}

	// The native-function table: each function name bound to its thunk, in declaration order.
	const std::vector<FNativeFunctionLookup>& GetNativeFunctionLookupTable() const { return NativeFunctionLookupTable; }
	void AddNativeFunction(const TCHAR* Name, FNativeFuncPtr Pointer);
	// Null when the table has no entry of that name.
	FNativeFuncPtr FindNativeFunction(FName Name) const;

	ClassConstructorType GetClassConstructor() const { return ClassConstructor; }

private:
	friend struct UECodeGen_Private::FBuilder;

	ClassConstructorType ClassConstructor = nullptr;
	std::vector<FNativeFunctionLookup> NativeFunctionLookupTable;
	mutable UObject* ClassDefaultObject = nullptr;
};

// A reflected enumeration. Its entries are named "<Enum>::<Enumerator>" ("EVeskNetMode::Client"); when the
// enumeration declares no MAX of its own, the engine adds "<Enum>::<Enum>_MAX", one above the largest value.
class UEnum : public UField
{
	DECLARE_CLASS_INTRINSIC(UEnum, UField)

public:
	enum class ECppForm : uint8
	{
		Regular,
		Namespaced,
		EnumClass,
	};

	ECppForm GetCppForm() const { return CppForm; }
	// The C++ type name ("EVeskNetMode").
	const TCHAR* GetCppType() const { return CppType; }

	// Entries, the maximum included.
	int32 NumEnums() const { return static_cast<int32>(Names.size()); }
	// NAME_None and INDEX_NONE for an index out of range.
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	// The enumerator's own name, without "<Enum>::" ("Client"); empty for an index out of range.
	FString GetNameStringByIndex(int32 Index) const;
	// Either form of the name: "EVeskNetMode::Client" or "Client". INDEX_NONE when there is no such entry.
	int32 GetIndexByName(FName Name) const;
	int64 GetValueByName(FName Name) const;
	int32 GetIndexByValue(int64 Value) const;
	// The short name of the first entry with this value; empty when none has it.
	FString GetNameStringByValue(int64 Value) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	// The value of the last entry (the maximum).
	int64 GetMaxEnumValue() const;
	// True when the enumeration declares its own MAX, so that the engine added none.
	bool ContainsExistingMax() const { return bContainsExistingMax; }

private:
	friend struct UECodeGen_Private::FBuilder;

	std::vector<std::pair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
	const TCHAR* CppType = TEXT("");
	bool bContainsExistingMax = false;
};

// The reflected description of a structure or an enumeration; the header tool defines these for each USTRUCT and
// UENUM (a structure also has T::StaticStruct()).
template <class T>
UScriptStruct* StaticStruct();
template <class T>
UEnum* StaticEnum();
