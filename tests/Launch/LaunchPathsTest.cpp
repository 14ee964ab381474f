// The engine directory and the project's paths, in temporary folder layouts.
#include "Launch/LaunchPaths.h"
#include "Modules/ModuleManager.h"

#include "LaunchTestSupport.h"

#include <fstream>

namespace fs = std::filesystem;

namespace
{
// A packaged layout in a temporary folder, with the base directory <Root>/Stage/Quillmere/Binaries/Linux made the
// working directory: "../../../" from it is <Root>/Stage, "../../../../" is <Root>.
class LaunchPathsTest : public testing::Test
{
protected:
	// The working directory belongs to the whole process, so the old one is saved before the
	// change. The tests need the change because the engine and project paths they check are
	// relative to the base directory.
	void SetUp() override
	{
		SavedWorkingDir = fs::current_path();
		BaseDir = Root.Path / "Stage/Quillmere/Binaries/Linux";
		fs::create_directories(BaseDir);
		fs::current_path(BaseDir);
	}
	// Runs before the destructor of Root, so the process has left the temporary folder by the time
	// it is deleted. Otherwise the next call of current_path would fail on a folder that no longer
	// exists.
	void TearDown() override { fs::current_path(SavedWorkingDir); }

	FTempDir Root;
	fs::path BaseDir;
	fs::path SavedWorkingDir;
};

struct FEngineDirCase
{
	const char* Name;
	// The two flags say which of the engine folders gets a "Binaries" folder.
	bool bDefaultEngineBinaries;
	bool bFallbackEngineBinaries;
	const char* Expected;
};

void PrintTo(const FEngineDirCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

// The fixture already has testing::Test as its base, so the parameter is added through the
// interface class alone.
class ResolveEngineDirTest : public LaunchPathsTest, public testing::WithParamInterface<FEngineDirCase>
{
};

TEST_P(ResolveEngineDirTest, Resolve_PrefersTheDefaultThenTheFallback)
{
	const FEngineDirCase& Case = GetParam();
	// Each engine folder exists without "Binaries" too, so only "Binaries" decides.
	fs::create_directories(Root.Path / "Stage/Engine");
	fs::create_directories(Root.Path / "Games/UE_5.6/Engine");
	if (Case.bDefaultEngineBinaries)
	{
		fs::create_directories(Root.Path / "Stage/Engine/Binaries");
	}
	if (Case.bFallbackEngineBinaries)
	{
		fs::create_directories(Root.Path / "Games/UE_5.6/Engine/Binaries");
	}

	EXPECT_EQ(ResolveEngineDir(GForeignEngineDir), FromUtf8(Case.Expected));
}

// Covers all four combinations of the two flags. The default wins when both folders qualify, and
// it is also the answer when neither does, so a result of "../../../Engine/" is no proof that the
// folder is usable.
INSTANTIATE_TEST_SUITE_P(EngineDir, ResolveEngineDirTest,
						 testing::Values(FEngineDirCase{"DefaultAndFallback_GivesTheDefault", true, true,
														"../../../Engine/"},
										 FEngineDirCase{"DefaultOnly_GivesTheDefault", true, false, "../../../Engine/"},
										 FEngineDirCase{"FallbackOnly_GivesTheFallbackAsDefined", false, true,
														"../../../../Games/UE_5.6/Engine/"},
										 FEngineDirCase{"Neither_GivesTheDefault", false, false, "../../../Engine/"}),
						 [](const testing::TestParamInfo<FEngineDirCase>& Info)
						 { return std::string(Info.param.Name); });

TEST_F(LaunchPathsTest, ResolveEngineDir_BinariesAsAFile_DoesNotCount)
{
	fs::create_directories(Root.Path / "Stage/Engine");
	// An output stream does not create folders, hence the line before. The temporary stream closes
	// at the end of the statement, which leaves a plain file named "Binaries" on disk.
	std::ofstream(Root.Path / "Stage/Engine/Binaries") << "not a folder";
	fs::create_directories(Root.Path / "Games/UE_5.6/Engine/Binaries");

	EXPECT_EQ(ResolveEngineDir(GForeignEngineDir), FString(TEXT("../../../../Games/UE_5.6/Engine/")));
}

TEST_F(LaunchPathsTest, ResolveEngineDir_NoFallback_GivesTheDefault)
{
	// Null means that there is no fallback. This layout has no engine folder either, so the
	// default comes back although nothing exists there.
	EXPECT_EQ(ResolveEngineDir(nullptr), FString(TEXT("../../../Engine/")));
}

TEST_F(LaunchPathsTest, MakeProjectPaths_DerivesEveryPathFromTheName)
{
	fs::create_directories(Root.Path / "Stage/Quillmere/Content");

	// With no project file given, its path is built from the project folder and the name.
	const FProjectPaths Paths = MakeProjectPaths(TEXT("Quillmere"), FString());

	EXPECT_EQ(Paths.ProjectDir, FString(TEXT("../../../Quillmere/")));
	EXPECT_EQ(Paths.ProjectFilePath, FString(TEXT("../../../Quillmere/Quillmere.uproject")));
	EXPECT_EQ(Paths.ContentDir, FString(TEXT("../../../Quillmere/Content/")));
	EXPECT_EQ(Paths.SavedDir, FString(TEXT("../../../Quillmere/Saved/")));
	EXPECT_EQ(Paths.LogFilePath, FString(TEXT("../../../Quillmere/Saved/Logs/Quillmere.log")));
}

TEST_F(LaunchPathsTest, MakeProjectPaths_NameInOtherCase_FindsTheProjectFolderOnDisk)
{
	// SetUp made the folder as "Quillmere", so the lower-case name has to be matched against what
	// is on disk. The project file is passed through as given, even though nothing exists at that
	// path, and the log's file name keeps the lower-case spelling.
	const FProjectPaths Paths = MakeProjectPaths(TEXT("quillmere"), TEXT("/somewhere/quillmere.uproject"));

	EXPECT_EQ(Paths.ProjectDir, FString(TEXT("../../../Quillmere/")));
	EXPECT_EQ(Paths.ProjectFilePath, FString(TEXT("/somewhere/quillmere.uproject")));
	EXPECT_EQ(Paths.ContentDir, FString(TEXT("../../../Quillmere/Content/")));
	EXPECT_EQ(Paths.LogFilePath, FString(TEXT("../../../Quillmere/Saved/Logs/quillmere.log")));
}

TEST_F(LaunchPathsTest, MakeProjectPaths_NoFolderOfThatName_KeepsTheNamesSpelling)
{
	// The stage holds no folder that matches this name in any letter case, so the path is formed
	// from the name itself.
	const FProjectPaths Paths = MakeProjectPaths(TEXT("Other"), FString());

	EXPECT_EQ(Paths.ProjectDir, FString(TEXT("../../../Other/")));
}

TEST(LaunchPathsExeTest, ExecutableDir_IsTheFolderOfTheRunningProgram)
{
	const FString Dir = GetExecutableDir();
	// On Linux this link leads to the running program's file; canonical resolves it to the real
	// path.
	const fs::path Expected = fs::canonical("/proc/self/exe").parent_path();

	// The result must end in a slash, which parent_path leaves off.
	EXPECT_EQ(Dir, FromUtf8(Expected.string() + "/"));
}
} // namespace
