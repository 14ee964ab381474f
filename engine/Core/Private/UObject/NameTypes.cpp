// Quillmere stand-in engine: interned names.
#include "UObject/NameTypes.h"

#include "Containers/Utf8Conversion.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Index 0 is NAME_None. The table uses the standard heap, not FMemory: names live for the whole run and must not
// show up as live engine blocks.
struct FNameTable
{
	FNameTable()
	{
		Spellings.emplace_back(u"None");
		Indices.emplace(u"none", 0);
	}

	std::mutex Mutex;
	std::vector<std::u16string> Spellings;
	std::unordered_map<std::u16string, int32> Indices;
};

FNameTable& GetNameTable()
{
	// Created on first use, whichever static initialiser that is, and never destroyed, so names stay valid in
	// static destructors too.
	static FNameTable* Table = new FNameTable;
	return *Table;
}

int32 FindOrAddName(const TCHAR* Str, int32 Len)
{
	if (Len <= 0)
	{
		return 0;
	}
	std::u16string Key(Str, static_cast<SIZE_T>(Len));
	for (char16_t& Unit : Key)
	{
		if (Unit >= u'A' && Unit <= u'Z')
		{
			Unit = static_cast<char16_t>(Unit + (u'a' - u'A'));
		}
	}
	FNameTable& Table = GetNameTable();
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	const auto [It, bAdded] = Table.Indices.try_emplace(std::move(Key), static_cast<int32>(Table.Spellings.size()));
	if (bAdded)
	{
		Table.Spellings.emplace_back(Str, static_cast<SIZE_T>(Len));
	}
	return It->second;
}
} // namespace

FName::FName(const TCHAR* Name) : Index(FindOrAddName(Name, StringConv::Strlen(Name))) {}

FName::FName(const FString& Name) : FName(*Name) {}

FString FName::ToString() const
{
	FNameTable& Table = GetNameTable();
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	const std::u16string& Spelling = Table.Spellings[static_cast<SIZE_T>(Index)];
	return FString(static_cast<int32>(Spelling.size()), Spelling.data());
}
