/*
 * Checks how FName folds case, treats empty text and stores its strings. Names are interned for
 * the whole process, so a spelling used by one test stays in the table for the others.
 */
#include "CoreTestSupport.h"
#include "HAL/MemoryCounters.h"

// The order of static initialisation across source files is unspecified, so these names may be
// built before anything else touches the name table.
extern FName GNameFromStaticInit;
extern FName GNoneFromStaticInit;

namespace
{
TEST(FName, LetterCase_IsIgnored_FirstSpellingKept)
{
	const FName First(TEXT("PlayerController_Name"));
	const FName Other(TEXT("playercontroller_NAME"));
	EXPECT_EQ(First, Other);
	EXPECT_EQ(Other.ToString(), FString(TEXT("PlayerController_Name")));
	EXPECT_NE(First, FName(TEXT("PlayerController_Names")));
	EXPECT_NE(FName(TEXT("\u00e9")), FName(TEXT("\u00c9"))) << "only ASCII letters fold";
}

TEST(FName, NoneAndEmpty_AreNameNone)
{
	EXPECT_TRUE(NAME_None.IsNone());
	EXPECT_EQ(FName(), NAME_None);
	EXPECT_EQ(FName(TEXT("")), NAME_None);
	EXPECT_EQ(FName(static_cast<const TCHAR*>(nullptr)), NAME_None);
	EXPECT_EQ(FName(TEXT("none")), NAME_None);
	EXPECT_EQ(NAME_None.ToString(), FString(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("Nonesuch")).IsNone());
}

TEST(FName, FromEngineString_UsesTextUpToFirstZero)
{
	const TCHAR Units[] = {TEXT('K'), TEXT('e'), TEXT('y'), TEXT('\0'), TEXT('X')};
	// The string holds five code units, but the name ends at the embedded zero after three.
	EXPECT_EQ(FName(FString(5, Units)), FName(TEXT("key")));
	EXPECT_EQ(FName(FString(TEXT("Key"))), FName(TEXT("KEY")));
}

TEST(FName, BuiltDuringStaticInitialisation_IsInterned)
{
	EXPECT_EQ(GNameFromStaticInit, FName(TEXT("staticallyinitialisedname")));
	EXPECT_EQ(GNameFromStaticInit.ToString(), FString(TEXT("StaticallyInitialisedName")));
	EXPECT_EQ(GNoneFromStaticInit, NAME_None);
}

TEST(FName, Interning_UsesNoEngineHeap)
{
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	// The text must be new to the process; otherwise the table would merely find it and add
	// nothing.
	const FName Fresh(TEXT("A name nobody has used before"));
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
	EXPECT_FALSE(Fresh.IsNone());
}
} // namespace
