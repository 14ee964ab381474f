// Benchmarks: generated names and texts for the fuzzy-matching benchmarks, the same on every run.
#include "FuzzBenchmarkData.h"

#include <algorithm>
#include <random>

namespace
{
using FRandom = std::mt19937_64;

constexpr uint64 ChoiceSeed = 0x5EEDF022u;
constexpr uint64 TextSeed = 0x7E47u;

// Reduces a draw by plain modulo rather than a standard distribution, whose results differ between libraries.
uint32 Draw(FRandom& Random, uint32 Count)
{
	return static_cast<uint32>(Random() % Count);
}

const char* const AsciiSyllables[] = {"ka",	 "lin", "mar",	"ten", "vos",  "rel", "an",	 "dor", "is",
									  "bel", "tor", "wyn",	"el",  "ric",  "sa",  "mi",	 "ra",	"gon",
									  "ul",	 "fen", "hart", "ley", "ston", "mo",  "ri",	 "ta",	"ne",
									  "qui", "zar", "ob",	"kov", "al",   "sky", "ber", "gen"};

// Syllables of accented Latin names, UTF-8; every one holds a character of two bytes.
const char* const AccentedSyllables[] = {"l\xC3\xA9",
										 "m\xC3\xBC",
										 "s\xC3\xB8",
										 "\xC3\xB1"
										 "a",
										 "\xC3\xA7i",
										 "\xC3\xA5r",
										 "b\xC3\xB6",
										 "d\xC3\xA4",
										 "r\xC3\xA8",
										 "t\xC3\xAD",
										 "\xC3\x9F"
										 "e",
										 "n\xC3\xB4",
										 "k\xC3\xA1",
										 "v\xC3\xA6",
										 "gr\xC3\xA9"};

// Family and given-name characters, each three bytes in UTF-8.
const char16_t CjkCharacters[] =
	u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任"
	u"沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛段雷侯龙史陶黎贺顾毛郝龚邵万钱严武戴莫孔向汤";

FString FromUtf8(const std::string& Bytes)
{
	const FUTF8ToTCHAR Conv(Bytes.data(), static_cast<int32>(Bytes.size()));
	return FString(Conv.Length(), Conv.Get());
}

int32 Utf8Length(uint8 LeadByte)
{
	return LeadByte < 0x80 ? 1 : LeadByte < 0xE0 ? 2 : LeadByte < 0xF0 ? 3 : 4;
}

// Capitalised words of syllables, separated by single spaces, cut to exactly TargetBytes bytes on a character
// boundary (one byte short when a two-byte character would cross it).
template <size_t SyllableCount>
std::string MakeLatinName(FRandom& Random, const char* const (&Syllables)[SyllableCount], int32 TargetBytes)
{
	std::string Name;
	while (static_cast<int32>(Name.size()) < TargetBytes)
	{
		if (!Name.empty())
		{
			Name += ' ';
		}
		const uint32 SyllablesInWord = 1 + Draw(Random, 3);
		const size_t WordStart = Name.size();
		for (uint32 Index = 0; Index < SyllablesInWord; ++Index)
		{
			Name += Syllables[Draw(Random, SyllableCount)];
		}
		if (Name[WordStart] >= 'a' && Name[WordStart] <= 'z')
		{
			Name[WordStart] = static_cast<char>(Name[WordStart] - 'a' + 'A');
		}
	}
	size_t Cut = 0;
	while (Cut < Name.size())
	{
		const size_t Next = Cut + static_cast<size_t>(Utf8Length(static_cast<uint8>(Name[Cut])));
		if (Next > static_cast<size_t>(TargetBytes))
		{
			break;
		}
		Cut = Next;
	}
	Name.resize(Cut);
	if (Name.back() == ' ')
	{
		Name.back() = 'n';
	}
	return Name;
}

// A family name of one or two characters, a space, and given-name characters up to TargetBytes bytes.
FString MakeCjkName(FRandom& Random, int32 TargetBytes)
{
	constexpr uint32 CharacterCount = sizeof(CjkCharacters) / sizeof(CjkCharacters[0]) - 1;
	const int32 Characters = std::max(3, (TargetBytes - 1) / 3);
	const int32 FamilyLength = 1 + static_cast<int32>(Draw(Random, 2));
	FString Name;
	for (int32 Index = 0; Index < Characters; ++Index)
	{
		if (Index == FamilyLength)
		{
			Name.AppendChar(TEXT(' '));
		}
		Name.AppendChar(CjkCharacters[Draw(Random, CharacterCount)]);
	}
	return Name;
}

std::string MakeSentence(FRandom& Random, int32 TargetBytes)
{
	std::string Text;
	while (static_cast<int32>(Text.size()) < TargetBytes)
	{
		if (!Text.empty())
		{
			Text += ' ';
		}
		const uint32 SyllablesInWord = 1 + Draw(Random, 3);
		for (uint32 Index = 0; Index < SyllablesInWord; ++Index)
		{
			Text += AsciiSyllables[Draw(Random, std::size(AsciiSyllables))];
		}
	}
	Text.resize(static_cast<size_t>(TargetBytes));
	return Text;
}
} // namespace

TArray<FString> FuzzBenchmarkData::MakeChoices(EChoiceSet Set)
{
	FRandom Random(ChoiceSeed + static_cast<uint64>(Set));
	TArray<FString> Choices;
	Choices.Reserve(ChoiceCount);
	for (int32 Index = 0; Index < ChoiceCount; ++Index)
	{
		const int32 TargetBytes = 8 + static_cast<int32>(Draw(Random, 33));
		const uint32 Kind = Set == EChoiceSet::Mixed ? Draw(Random, 100) : 99;
		if (Kind < 15)
		{
			Choices.Add(FromUtf8(MakeLatinName(Random, AccentedSyllables, TargetBytes)));
		}
		else if (Kind < 30)
		{
			Choices.Add(MakeCjkName(Random, TargetBytes));
		}
		else
		{
			Choices.Add(FromUtf8(MakeLatinName(Random, AsciiSyllables, TargetBytes)));
		}
	}
	return Choices;
}

FString FuzzBenchmarkData::MakeQuery(EChoiceSet Set)
{
	return Set == EChoiceSet::Ascii ? FString(TEXT("Kalin Martenvos")) : FString(TEXT("Mélin Sørvadel"));
}

void FuzzBenchmarkData::MakeTextPair(int32 Bytes, FString& OutSource, FString& OutTarget)
{
	FRandom Random(TextSeed + static_cast<uint64>(Bytes));
	const std::string Source = MakeSentence(Random, Bytes);

	// The same words in reverse order, every fourth one replaced, cut to the same length.
	std::vector<std::string> Words;
	size_t Start = 0;
	while (Start <= Source.size())
	{
		const size_t End = std::min(Source.find(' ', Start), Source.size());
		Words.push_back(Source.substr(Start, End - Start));
		Start = End + 1;
	}
	std::reverse(Words.begin(), Words.end());
	std::string Target;
	for (size_t Index = 0; Index < Words.size(); ++Index)
	{
		if (!Target.empty())
		{
			Target += ' ';
		}
		Target += Index % 4 == 3 ? std::string(AsciiSyllables[Draw(Random, std::size(AsciiSyllables))]) : Words[Index];
	}
	while (static_cast<int32>(Target.size()) < Bytes)
	{
		Target += AsciiSyllables[Draw(Random, std::size(AsciiSyllables))];
	}
	Target.resize(static_cast<size_t>(Bytes));

	OutSource = FromUtf8(Source);
	OutTarget = FromUtf8(Target);
}
