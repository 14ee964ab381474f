/*
 * Checks the text of log lines in the three places they go: the lines kept in memory, stderr and
 * the log file. The tests share the one GLog of the process, so they compare line counts against a
 * starting value and close the file they open.
 */
#include "CoreTestSupport.h"
#include "Logging/EngineLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// Gives an empty string when the file cannot be opened.
std::string ReadFile(const std::filesystem::path& Path)
{
	std::ifstream Stream(Path);
	std::stringstream Contents;
	Contents << Stream.rdbuf();
	return Contents.str();
}

TEST(FEngineLog, Line_ReadsCategoryVerbosityMessage_LogVerbosityLeftOut)
{
	// Other tests may already have logged, so the new lines are found relative to this count.
	const int32 Before = GLog->NumLines();
	testing::internal::CaptureStderr();
	GLog->Log(TEXT("LogInit"), ELogVerbosity::Display, TEXT("Project name: Quillmere"));
	UE_LOG(LogTemp, Log, FString(TEXT("caf\u00e9")));
	UE_LOG(LogTemp, Warning, TEXT("careful"));
	const std::string Stderr = testing::internal::GetCapturedStderr();

	ASSERT_EQ(GLog->NumLines(), Before + 3);
	const std::vector<std::string> Lines = GLog->GetLines();
	EXPECT_EQ(Lines[static_cast<size_t>(Before)], "LogInit: Display: Project name: Quillmere");
	EXPECT_EQ(Lines[static_cast<size_t>(Before) + 1], "LogTemp: caf\xC3\xA9");
	EXPECT_EQ(Lines[static_cast<size_t>(Before) + 2], "LogTemp: Warning: careful");
	EXPECT_EQ(Stderr, "LogInit: Display: Project name: Quillmere\nLogTemp: caf\xC3\xA9\nLogTemp: Warning: careful\n");
}

TEST(FEngineLog, LogFile_CreatedWithFolders_ReceivesLinesUntilClosed)
{
	const std::filesystem::path Root =
		std::filesystem::temp_directory_path() / ("QuillCoreLogTest-" + std::to_string(::getpid()));
	// The folders do not exist yet, so SetLogFile has to create them. The process id in the root
	// keeps parallel runs apart.
	const std::filesystem::path Path = Root / "Saved" / "Logs" / "Quillmere.log";
	const std::string PathText = Path.string();
	const FString PathString(static_cast<int32>(PathText.size()), FUTF8ToTCHAR(PathText.c_str()).Get());

	testing::internal::CaptureStderr();
	ASSERT_TRUE(GLog->SetLogFile(PathString));
	GLog->Log(TEXT("LogInit"), ELogVerbosity::Display, TEXT("first"));
	GLog->Log(TEXT("LogExit"), ELogVerbosity::Error, TEXT("second"));
	EXPECT_EQ(ReadFile(Path), "LogInit: Display: first\nLogExit: Error: second\n") << "each line is flushed at once";
	// Closing stops further lines from reaching the file, and comes before the folder is removed.
	GLog->CloseLogFile();
	GLog->Log(TEXT("LogInit"), ELogVerbosity::Display, TEXT("after close"));
	testing::internal::GetCapturedStderr();

	EXPECT_EQ(ReadFile(Path), "LogInit: Display: first\nLogExit: Error: second\n");
	std::filesystem::remove_all(Root);
}

TEST(FEngineLog, LogFile_Unopenable_ReturnsFalse)
{
	// Folders cannot be created under /proc, so opening fails whatever the user's rights.
	EXPECT_FALSE(GLog->SetLogFile(FString(TEXT("/proc/no-such-folder/Quillmere.log"))));
}
} // namespace
