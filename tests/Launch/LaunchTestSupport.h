// Helpers for the launch tests: printing engine strings and temporary folders.
#pragma once

#include "Containers/UnrealString.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

inline void PrintTo(const FString& Text, std::ostream* Stream)
{
	*Stream << '"' << ToUtf8(Text) << '"';
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class FTempDir
{
public:
	FTempDir()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "quill-launch-XXXXXX").string();
		if (mkdtemp(Template.data()))
		{
			Path = Template;
		}
		EXPECT_FALSE(Path.empty()) << "cannot create a temporary folder";
	}
	~FTempDir()
	{
		std::error_code Error;
		std::filesystem::remove_all(Path, Error);
	}
	FTempDir(const FTempDir&) = delete;
	FTempDir& operator=(const FTempDir&) = delete;

	std::filesystem::path Path;
};
