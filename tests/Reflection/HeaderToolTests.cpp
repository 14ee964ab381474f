// Reflection tests: the header tool as the build runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::string ReadText(const fs::path& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	std::ostringstream Buffer;
	Buffer << Stream.rdbuf();
	return Buffer.str();
}

void WriteText(const fs::path& Path, const std::string& Text)
{
	std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
}

// A scratch folder of its own for each test.
class HeaderTool : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		Root = fs::temp_directory_path() / ("QuillHeaderTool_" + std::to_string(::getpid()) + "_" + Info->name());
		fs::remove_all(Root);
		fs::create_directories(Root);
	}
	void TearDown() override { fs::remove_all(Root); }

	// Runs the tool on Headers for module ReflectionTest; returns its exit status, with its standard error in Errors.
	int Run(const std::vector<fs::path>& Headers, const fs::path& Output, std::string& Errors) const
	{
		std::string Command = std::string("'") + QUILL_HEADER_TOOL +
							  "' --module ReflectionTest --api REFLECTIONTEST_API" + " --output '" + Output.string() +
							  "'";
		for (const fs::path& Header : Headers)
		{
			Command += " '" + Header.string() + "'";
		}
		const fs::path ErrorFile = Root / "stderr.txt";
		Command += " 2> '" + ErrorFile.string() + "'";
		const int Status = std::system(Command.c_str());
		Errors = ReadText(ErrorFile);
		return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	}

	std::vector<fs::path> ModuleHeaders() const
	{
		const fs::path Public = fs::path(QUILL_REFLECTION_MODULE_DIR) / "Public";
		return {Public / "ReflectionTestLibrary.h", Public / "ReflectionTestTypes.h"};
	}

	static std::map<std::string, std::string> ReadAll(const fs::path& Folder)
	{
		std::map<std::string, std::string> Files;
		for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
		{
			Files[Entry.path().filename().string()] = ReadText(Entry.path());
		}
		return Files;
	}

	fs::path Root;
};
} // namespace

TEST_F(HeaderTool, SameHeadersGiveTheSameBytes)
{
	std::string Errors;
	ASSERT_EQ(Run(ModuleHeaders(), Root / "first", Errors), 0) << Errors;
	ASSERT_EQ(Run(ModuleHeaders(), Root / "second", Errors), 0) << Errors;
	const std::map<std::string, std::string> First = ReadAll(Root / "first");
	EXPECT_EQ(First, ReadAll(Root / "second"));

	std::vector<std::string> Names;
	for (const auto& [Name, Content] : First)
	{
		Names.push_back(Name);
		EXPECT_NE(Content.find("do not edit"), std::string::npos) << Name;
	}
	EXPECT_EQ(Names, (std::vector<std::string>{"ReflectionTest.init.gen.cpp", "ReflectionTestLibrary.gen.cpp",
											   "ReflectionTestLibrary.generated.h", "ReflectionTestTypes.gen.cpp",
											   "ReflectionTestTypes.generated.h"}));
}

TEST_F(HeaderTool, RewritesOnlyTheFilesWhoseContentChanged)
{
	const fs::path Sources = Root / "Public";
	fs::create_directories(Sources);
	std::vector<fs::path> Headers;
	for (const fs::path& Header : ModuleHeaders())
	{
		fs::copy_file(Header, Sources / Header.filename());
		Headers.push_back(Sources / Header.filename());
	}
	const fs::path Output = Root / "out";
	std::string Errors;
	ASSERT_EQ(Run(Headers, Output, Errors), 0) << Errors;

	const fs::file_time_type Past = fs::file_time_type::clock::now() - std::chrono::hours(1);
	for (const fs::directory_entry& Entry : fs::directory_iterator(Output))
	{
		fs::last_write_time(Entry.path(), Past);
	}
	ASSERT_EQ(Run(Headers, Output, Errors), 0) << Errors;
	for (const fs::directory_entry& Entry : fs::directory_iterator(Output))
	{
		EXPECT_EQ(fs::last_write_time(Entry.path()), Past) << Entry.path().filename() << " was rewritten";
	}

	// A change to one header's declarations rewrites that header's glue only.
	std::string Library = ReadText(Headers[0]);
	const std::string Old = "static FString Concat(";
	ASSERT_NE(Library.find(Old), std::string::npos);
	Library.replace(Library.find(Old), Old.size(), "static FString Concatenate(");
	WriteText(Headers[0], Library);
	ASSERT_EQ(Run(Headers, Output, Errors), 0) << Errors;
	for (const fs::directory_entry& Entry : fs::directory_iterator(Output))
	{
		const bool bRewritten = fs::last_write_time(Entry.path()) != Past;
		EXPECT_EQ(bRewritten, Entry.path().filename().string().rfind("ReflectionTestLibrary.", 0) == 0)
			<< Entry.path().filename();
	}
}

TEST_F(HeaderTool, StopsWithFileAndLineOnADeclarationItDoesNotUnderstand)
{
	struct FCase
	{
		const char* Name;
		// Inserted as line 9 onwards of a library header; Line is the line the error names.
		std::string Declaration;
		int Line;
		std::string Message;
	};
	const FCase Cases[] = {
		{"unsupported parameter type", "\tUFUNCTION(BlueprintPure)\n\tstatic double Half(double X);", 10,
		 "unsupported type 'double'"},
		{"array by value", "\tUFUNCTION(BlueprintPure)\n\tstatic int32 Count(TArray<FString> Items);", 10,
		 "pass 'TArray' by reference"},
		{"structure output of unknown type", "\tUFUNCTION(BlueprintCallable)\n\tstatic void Fill(FUnknown& Out);", 10,
		 "unsupported type 'FUnknown'"},
		{"member function", "\tUFUNCTION(BlueprintPure)\n\tint32 Get() const;", 10,
		 "only static UFUNCTIONs are supported"},
		{"unknown specifier", "\tUFUNCTION(BlueprintPure, Exec)\n\tstatic int32 Get();", 9,
		 "unknown function specifier 'Exec'"},
		{"advanced display of a missing parameter",
		 "\tUFUNCTION(BlueprintCallable, meta = (AdvancedDisplay = \"bMissing\"))\n\tstatic void Log(bool bLoud);", 9,
		 "AdvancedDisplay names no parameter 'bMissing'"},
		{"neither callable nor pure", "\tUFUNCTION()\n\tstatic int32 Get();", 9,
		 "must be BlueprintCallable or BlueprintPure"},
		{"object by reference", "\tUFUNCTION(BlueprintPure)\n\tstatic bool Has(UObject& Object);", 10,
		 "an object is passed as a pointer"},
		{"property of a class", "\tUPROPERTY()\n\tint32 Count;", 9, "classes with UPROPERTYs are not supported"},
		{"private function", "private:\n\tUFUNCTION(BlueprintPure)\n\tstatic int32 Get();", 10,
		 "a UFUNCTION must be public"},
	};
	const std::string Prefix = "#pragma once\n"
							   "#include \"Kismet/BlueprintFunctionLibrary.h\"\n"
							   "#include \"Bad.generated.h\"\n"
							   "UCLASS()\n"
							   "class UBadLibrary : public UBlueprintFunctionLibrary\n"
							   "{\n"
							   "\tGENERATED_BODY()\n"
							   "public:\n";
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const fs::path Header = Root / "Bad.h";
		WriteText(Header, Prefix + Case.Declaration + "\n};\n");
		std::string Errors;
		EXPECT_EQ(Run({Header}, Root / "out", Errors), 1);
		const std::string Location = Header.string() + ":" + std::to_string(Case.Line) + ": ";
		EXPECT_EQ(Errors.rfind(Location, 0), 0u) << Errors;
		EXPECT_NE(Errors.find(Case.Message), std::string::npos) << Errors;
		EXPECT_FALSE(fs::exists(Root / "out")) << "nothing is written on an error";
	}
}

TEST_F(HeaderTool, StopsOnUnsupportedEnumerationsAndMissingGeneratedInclude)
{
	struct FCase
	{
		const char* Name;
		std::string Text;
		int Line;
		std::string Message;
	};
	const FCase Cases[] = {
		{"underlying type other than uint8",
		 "#include \"Bad.generated.h\"\nUENUM()\nenum class EBad : int32\n{\n\tA,\n};\n", 3,
		 "must have the underlying type uint8"},
		{"unscoped enumeration", "#include \"Bad.generated.h\"\nUENUM()\nenum EBad\n{\n\tA,\n};\n", 3,
		 "only scoped enumerations (enum class) are supported"},
		{"value out of range", "#include \"Bad.generated.h\"\nUENUM()\nenum class EBad : uint8\n{\n\tA = 256,\n};\n", 5,
		 "does not fit in uint8"},
		{"generated include not last",
		 "#include \"Bad.generated.h\"\n#include \"Other.h\"\nUENUM()\nenum class EBad : uint8\n{\n\tA,\n};\n", 2,
		 "the last #include must be \"Bad.generated.h\""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const fs::path Header = Root / "Bad.h";
		WriteText(Header, Case.Text);
		std::string Errors;
		EXPECT_EQ(Run({Header}, Root / "out", Errors), 1);
		EXPECT_EQ(Errors.rfind(Header.string() + ":" + std::to_string(Case.Line) + ": ", 0), 0u) << Errors;
		EXPECT_NE(Errors.find(Case.Message), std::string::npos) << Errors;
	}
}
