// Helpers of the logging module's tests: snapshots of the engine's outputs.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/OnScreenMessages.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadWholeFile(const std::filesystem::path& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	std::stringstream Text;
	Text << Stream.rdbuf();
	return Text.str();
}

// The on-screen list as printable rows "key|seconds|message", so a failed comparison shows both lists.
inline std::vector<std::string> OnScreenRows(const UEngine& Engine)
{
	std::vector<std::string> Rows;
	for (const FScreenMessageString& Message : FOnScreenMessages::Get(Engine))
	{
		std::ostringstream Row;
		Row << Message.Key << '|' << Message.TimeToDisplay << '|' << ToUtf8(Message.ScreenMessage);
		Rows.push_back(Row.str());
	}
	return Rows;
}

// The engine object of the test process, made once, as the launch makes it at start-up.
inline UEngine& TestEngine()
{
	if (!GEngine)
	{
		GEngine = NewObject<UEngine>(GetTransientPackage(), FName(TEXT("TestEngine")));
	}
	return *GEngine;
}
