// Quillmere header tool: reading annotated headers.
//
// The tool understands the declarations that the game's modules make and nothing more: UENUM scoped enumerations
// over uint8, USTRUCT structures with UPROPERTY fields, and UCLASS classes with public static UFUNCTIONs. Plain
// C++ around and inside them is skipped; a reflected declaration outside those forms stops the build with
// "file:line: message".
#include "HeaderParser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace QuillHeaderTool
{
namespace
{
// Keywords have no kind of their own: const, class and the UCLASS family of markers are all
// Identifier tokens and are told apart by their text. Keeping String and Char separate from
// Identifier stops a marker name inside a literal from being taken for a marker.
enum class ETokenKind
{
	Identifier,
	Number,
	String,
	Char,
	Punctuation,
};

// Text owns a copy of the characters, so tokens outlive the source string. For a String or Char it
// holds the contents without the quotes and with escapes left as written. Line is where the token
// starts, counted from 1.
struct FToken
{
	ETokenKind Kind;
	std::string Text;
	int Line;
};

// Name is stored without its delimiters, so the quoted and the angle-bracket forms look alike to
// the parser.
struct FInclude
{
	std::string Name;
	int Line;
};

// One shape serves both levels: a bare key leaves Value empty, Key = Value fills it, and only meta
// fills Meta. Whether the value was quoted is not kept, so Category = Game and Category = "Game"
// read the same.
struct FSpecifier
{
	std::string Key;
	std::string Value;
	std::vector<FSpecifier> Meta;
	int Line = 0;
};

// The editor-only metadata keys that the tool accepts and ignores: they change nothing at run time.
const std::set<std::string> EditorMetaKeys = {"DisplayName",	  "ToolTip",	  "ShortToolTip", "Keywords",
											  "CompactNodeTitle", "WorldContext", "DefaultToSelf"};

bool IsIdentifierStart(char C)
{
	// The cast matters: the cctype functions are undefined for negative values other than EOF,
	// which a signed char gives for bytes of non-ASCII text.
	return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
}
bool IsIdentifierChar(char C)
{
	return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

// Splits a header into tokens and, separately, its #include names. Other directives are dropped
// unread: conditions are not evaluated, so the code in both branches of an #if is tokenized, and
// the body of a #define never reaches the parser. Path and Text are held by reference and must
// outlive the object.
class FTokenizer
{
public:
	FTokenizer(const std::string& InPath, const std::string& InText) : Path(InPath), Text(InText) {}

	// The order of the branches matters: comments are tried before ReadToken, which would
	// otherwise return '/' as punctuation. Each branch moves Pos forward, which is what ends the
	// loop.
	void Run(std::vector<FToken>& Tokens, std::vector<FInclude>& Includes)
	{
		// True until the first token of a line. Spaces and comments leave it alone, so an indented
		// # still opens a directive, while a # after code becomes a plain punctuation token.
		bool bLineStart = true;
		while (Pos < Text.size())
		{
			const char C = Text[Pos];
			if (C == '\n')
			{
				++Line;
				++Pos;
				bLineStart = true;
			}
			else if (std::isspace(static_cast<unsigned char>(C)))
			{
				++Pos;
			}
			else if (C == '/' && At(1) == '/')
			{
				while (Pos < Text.size() && Text[Pos] != '\n')
				{
					++Pos;
				}
			}
			else if (C == '/' && At(1) == '*')
			{
				const int StartLine = Line;
				Pos += 2;
				while (Pos < Text.size() && !(Text[Pos] == '*' && At(1) == '/'))
				{
					// Line breaks inside the comment never reach the '\n' branch of Run, so they
					// are counted here; otherwise every later message would name too small a line.
					Line += Text[Pos] == '\n' ? 1 : 0;
					++Pos;
				}
				if (Pos >= Text.size())
				{
					throw FToolError{Path, StartLine, "unterminated comment"};
				}
				Pos += 2;
			}
			else if (C == '#' && bLineStart)
			{
				ReadDirective(Includes);
			}
			else
			{
				bLineStart = false;
				Tokens.push_back(ReadToken());
			}
		}
	}

private:
	// Looks ahead without running off the end: past the text it gives '\0', which matches none of
	// the characters the callers compare with.
	char At(size_t Offset) const { return Pos + Offset < Text.size() ? Text[Pos + Offset] : '\0'; }

	// Gathers the whole directive before looking at it, and stops on the closing '\n' without
	// consuming it, so that Run counts the line and sets bLineStart again.
	void ReadDirective(std::vector<FInclude>& Includes)
	{
		const int DirectiveLine = Line;
		std::string Directive;
		// The directive runs to the end of the line, continuations included.
		while (Pos < Text.size() && Text[Pos] != '\n')
		{
			if (Text[Pos] == '\\' && At(1) == '\n')
			{
				// A continuation is dropped from the gathered text, but its line break still
				// counts towards Line. The message and the recorded include use DirectiveLine, the
				// line where the directive began.
				Pos += 2;
				++Line;
				continue;
			}
			Directive += Text[Pos++];
		}
		// Starts behind the '#', then skips blanks, so "#  include" is recognised as well.
		size_t Cursor = 1;
		while (Cursor < Directive.size() && std::isspace(static_cast<unsigned char>(Directive[Cursor])))
		{
			++Cursor;
		}
		if (Directive.compare(Cursor, 7, "include") != 0)
		{
			return;
		}
		const size_t Open = Directive.find_first_of("\"<", Cursor + 7);
		const size_t Close = Open == std::string::npos ? Open : Directive.find_first_of("\">", Open + 1);
		if (Close == std::string::npos)
		{
			throw FToolError{Path, DirectiveLine, "malformed #include"};
		}
		Includes.push_back({Directive.substr(Open + 1, Close - Open - 1), DirectiveLine});
	}

	// Reads one token starting at a character that is neither blank nor the start of a comment.
	// Identifiers are tried before numbers, so the digits in int32 stay part of the name.
	FToken ReadToken()
	{
		const size_t Start = Pos;
		const char C = Text[Pos];
		if (IsIdentifierStart(C))
		{
			while (Pos < Text.size() && IsIdentifierChar(Text[Pos]))
			{
				++Pos;
			}
			return {ETokenKind::Identifier, Text.substr(Start, Pos - Start), Line};
		}
		if (std::isdigit(static_cast<unsigned char>(C)) ||
			(C == '.' && std::isdigit(static_cast<unsigned char>(At(1)))))
		{
			// Takes in letters, dots and digit separators without checking them, so 0x1F, 1'000
			// and 1.5f are one token each. Whether the number is acceptable is decided later, by
			// ParseEnumeratorValue.
			while (Pos < Text.size() && (IsIdentifierChar(Text[Pos]) || Text[Pos] == '.' || Text[Pos] == '\''))
			{
				++Pos;
			}
			return {ETokenKind::Number, Text.substr(Start, Pos - Start), Line};
		}
		if (C == '"' || C == '\'')
		{
			const int StartLine = Line;
			++Pos;
			std::string Value;
			while (Pos < Text.size() && Text[Pos] != C)
			{
				if (Text[Pos] == '\n')
				{
					break;
				}
				if (Text[Pos] == '\\' && Pos + 1 < Text.size())
				{
					// A backslash is copied together with the character after it, so an escaped
					// quote does not end the literal.
					Value += Text[Pos++];
				}
				Value += Text[Pos++];
			}
			if (Pos >= Text.size() || Text[Pos] != C)
			{
				throw FToolError{Path, StartLine, "unterminated literal"};
			}
			++Pos;
			return {C == '"' ? ETokenKind::String : ETokenKind::Char, Value, StartLine};
		}
		// "::" is the only punctuation of two characters. This keeps "public:" distinct from a
		// qualified name, while ">>" and "&&" arrive as two tokens, which ParseType relies on to
		// close nested templates and to spot rvalue references.
		if (C == ':' && At(1) == ':')
		{
			Pos += 2;
			return {ETokenKind::Punctuation, "::", Line};
		}
		++Pos;
		return {ETokenKind::Punctuation, std::string(1, C), Line};
	}

	const std::string& Path;
	const std::string& Text;
	size_t Pos = 0;
	int Line = 1;
};

// A recursive-descent parser over the finished token list. Each Parse method starts with Index on
// the first token of its construct and leaves it just behind the last, and the first problem
// throws FToolError. Kinds and parameter uses are not decided here, since a type may be declared
// in another header; ResolveModule fills them in.
class FParser
{
public:
	FParser(const std::string& InPath, const std::string& InText, const std::string& InApiMacro)
		: Path(InPath), ApiMacro(InApiMacro)
	{
		// The whole text is tokenized before parsing starts, so an unterminated comment or literal
		// is thrown from the constructor. Tokens does not change afterwards, which keeps the
		// references handed out by Peek and Advance valid.
		FTokenizer(InPath, InText).Run(Tokens, Includes);
	}

	// Walks the file one token at a time and stops only at markers, so reflected types inside a
	// namespace are found too. A member marker met at this level belongs to no reflected type and
	// is an error rather than being skipped.
	FHeader Parse()
	{
		FHeader Header;
		Header.Path = Path;
		Header.BaseName = BaseNameOf(Path);
		CheckGeneratedInclude(Header.BaseName);
		while (!AtEnd())
		{
			const FToken& Token = Peek();
			if (IsIdentifier("UENUM"))
			{
				Header.Enums.push_back(ParseEnum());
			}
			else if (IsIdentifier("USTRUCT"))
			{
				Header.Structs.push_back(ParseStruct());
			}
			else if (IsIdentifier("UCLASS"))
			{
				Header.Classes.push_back(ParseClass());
			}
			else if (IsIdentifier("UFUNCTION") || IsIdentifier("UPROPERTY") || IsIdentifier("UMETA") ||
					 IsIdentifier("GENERATED_BODY"))
			{
				Fail(Token.Line, Token.Text + " outside a reflected type");
			}
			else
			{
				Advance();
			}
		}
		return Header;
	}

private:
	// Cuts at the last slash of either kind and then at the last dot: "Public/Foo.Bar.h" gives
	// "Foo.Bar". A name without a dot is returned whole.
	static std::string BaseNameOf(const std::string& FilePath)
	{
		const size_t Slash = FilePath.find_last_of("/\\");
		std::string Name = Slash == std::string::npos ? FilePath : FilePath.substr(Slash + 1);
		const size_t Dot = Name.find_last_of('.');
		return Dot == std::string::npos ? Name : Name.substr(0, Dot);
	}

	[[noreturn]] void Fail(int Line, const std::string& Message) const { throw FToolError{Path, Line, Message}; }

	bool AtEnd() const { return Index >= Tokens.size(); }
	const FToken& Peek(size_t Ahead = 0) const
	{
		// Stands in for any token past the end. Its text is empty and its line is 0, so messages
		// take their line from CurrentLine, which falls back to the last real token.
		static const FToken End{ETokenKind::Punctuation, "", 0};
		return Index + Ahead < Tokens.size() ? Tokens[Index + Ahead] : End;
	}
	int CurrentLine() const
	{
		if (Tokens.empty())
		{
			return 1;
		}
		return AtEnd() ? Tokens.back().Line : Tokens[Index].Line;
	}
	// Consumes a token and returns it. Running out of tokens is an error here, so loops that wait
	// for a closing token and advance through this method cannot spin at the end of the file.
	const FToken& Advance()
	{
		if (AtEnd())
		{
			Fail(CurrentLine(), "unexpected end of file");
		}
		return Tokens[Index++];
	}
	bool IsPunct(const char* Text, size_t Ahead = 0) const
	{
		const FToken& Token = Peek(Ahead);
		return Index + Ahead < Tokens.size() && Token.Kind == ETokenKind::Punctuation && Token.Text == Text;
	}
	bool IsIdentifier(const char* Text, size_t Ahead = 0) const
	{
		const FToken& Token = Peek(Ahead);
		return Index + Ahead < Tokens.size() && Token.Kind == ETokenKind::Identifier && Token.Text == Text;
	}
	void ExpectPunct(const char* Text, const char* Context)
	{
		if (!IsPunct(Text))
		{
			Fail(CurrentLine(), std::string("expected '") + Text + "' " + Context);
		}
		Advance();
	}
	void ExpectIdentifier(const char* Text, const char* Context)
	{
		if (!IsIdentifier(Text))
		{
			Fail(CurrentLine(), std::string("expected '") + Text + "' " + Context);
		}
		Advance();
	}
	const FToken& ExpectAnyIdentifier(const char* Context)
	{
		if (AtEnd() || Peek().Kind != ETokenKind::Identifier)
		{
			Fail(CurrentLine(), std::string("expected a name ") + Context);
		}
		return Advance();
	}

	void CheckGeneratedInclude(const std::string& BaseName) const
	{
		const std::string Expected = BaseName + ".generated.h";
		if (Includes.empty() || Includes.back().Name != Expected)
		{
			Fail(Includes.empty() ? 1 : Includes.back().Line, "the last #include must be \"" + Expected + "\"");
		}
	}

	// The specifiers in a marker's parentheses: Key, Key = Value, meta = (Key = Value, ...).
	std::vector<FSpecifier> ParseSpecifiers(const char* Marker)
	{
		Advance();
		ExpectPunct("(", (std::string("after ") + Marker).c_str());
		return ParseSpecifierList(true);
	}

	// Expects Index behind the opening parenthesis and consumes the closing one. An empty list is
	// accepted, and so is a comma before the closing parenthesis. Names are not judged here;
	// CheckSpecifiers does that with the rules of each marker.
	std::vector<FSpecifier> ParseSpecifierList(bool bAllowMeta)
	{
		std::vector<FSpecifier> Specifiers;
		while (!IsPunct(")"))
		{
			FSpecifier Specifier;
			Specifier.Line = CurrentLine();
			Specifier.Key = ExpectAnyIdentifier("in the specifiers").Text;
			if (IsPunct("="))
			{
				Advance();
				if (IsPunct("("))
				{
					if (!bAllowMeta || Specifier.Key != "meta")
					{
						Fail(Specifier.Line, "only meta takes a list of values");
					}
					Advance();
					// The nested call forbids another list, so meta goes exactly one level deep.
					Specifier.Meta = ParseSpecifierList(false);
				}
				else
				{
					const FToken& Value = Advance();
					if (Value.Kind == ETokenKind::Punctuation)
					{
						Fail(Value.Line, "expected a value for " + Specifier.Key);
					}
					Specifier.Value = Value.Text;
				}
			}
			Specifiers.push_back(Specifier);
			if (IsPunct(","))
			{
				Advance();
			}
			else if (!IsPunct(")"))
			{
				Fail(CurrentLine(), "expected ',' or ')' in the specifiers");
			}
		}
		Advance();
		return Specifiers;
	}

	// Accepts only the given specifiers, and in meta only the given keys plus the editor-only ones.
	void CheckSpecifiers(const std::vector<FSpecifier>& Specifiers, const char* What,
						 const std::set<std::string>& Allowed, const std::set<std::string>& AllowedMeta) const
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			if (Specifier.Key == "meta")
			{
				for (const FSpecifier& Meta : Specifier.Meta)
				{
					if (!AllowedMeta.count(Meta.Key) && !EditorMetaKeys.count(Meta.Key))
					{
						Fail(Meta.Line, std::string("unknown ") + What + " metadata '" + Meta.Key + "'");
					}
				}
			}
			else if (!Allowed.count(Specifier.Key))
			{
				Fail(Specifier.Line, std::string("unknown ") + What + " specifier '" + Specifier.Key + "'");
			}
		}
	}

	static bool HasSpecifier(const std::vector<FSpecifier>& Specifiers, const char* Key)
	{
		return std::any_of(Specifiers.begin(), Specifiers.end(),
						   [Key](const FSpecifier& Specifier) { return Specifier.Key == Key; });
	}

	// Skips one plain C++ member or declaration: up to a ';' outside brackets, or a braced body (with the ';'
	// that may close it).
	void SkipDeclaration()
	{
		// Round, square and curly brackets share one count, so a ';' inside a function body or a
		// parameter list does not end the declaration.
		int Depth = 0;
		while (!AtEnd())
		{
			const FToken& Token = Advance();
			if (Token.Kind != ETokenKind::Punctuation)
			{
				// A marker at depth 0 means the plain code before it had no ';' or body to end it,
				// such as a macro call without a semicolon. Skipping on would silently lose the
				// reflected member, so it is reported.
				if (Depth == 0 && Token.Kind == ETokenKind::Identifier &&
					(Token.Text == "UFUNCTION" || Token.Text == "UPROPERTY" || Token.Text == "GENERATED_BODY"))
				{
					Fail(Token.Line, Token.Text + " inside a declaration it cannot annotate");
				}
				continue;
			}
			if (Token.Text == "(" || Token.Text == "[" || Token.Text == "{")
			{
				++Depth;
			}
			else if (Token.Text == ")" || Token.Text == "]" || Token.Text == "}")
			{
				// Only a closing brace ends a declaration here; a parenthesis that returns to
				// depth 0 may just be the end of a function's parameter list, with the body or the
				// ';' still to come.
				if (--Depth == 0 && Token.Text == "}")
				{
					if (IsPunct(";"))
					{
						Advance();
					}
					return;
				}
			}
			else if (Token.Text == ";" && Depth == 0)
			{
				return;
			}
		}
	}

	// [const] [class|struct] Name [<Type>] [*] [&]
	FType ParseType(const char* Context)
	{
		FType Type;
		if (IsIdentifier("const"))
		{
			Advance();
			Type.bConst = true;
		}
		if (IsIdentifier("class") || IsIdentifier("struct"))
		{
			Advance();
		}
		Type.CppName = ExpectAnyIdentifier(Context).Text;
		if (IsPunct("::"))
		{
			Fail(CurrentLine(), "qualified type names are not supported");
		}
		if (IsPunct("<"))
		{
			if (Type.CppName != "TArray")
			{
				Fail(CurrentLine(), "unsupported template type '" + Type.CppName + "'");
			}
			Advance();
			Type.Inner.push_back(ParseType("as the element type of TArray"));
			ExpectPunct(">", "after the element type of TArray");
		}
		else if (Type.CppName == "TArray")
		{
			Fail(CurrentLine(), "TArray needs an element type");
		}
		if (IsIdentifier("const"))
		{
			Fail(CurrentLine(), "'const' after the type is not supported; write it before the type");
		}
		if (IsPunct("*"))
		{
			Advance();
			Type.bPointer = true;
			if (IsPunct("*") || IsIdentifier("const"))
			{
				Fail(CurrentLine(), "unsupported pointer type");
			}
		}
		if (IsPunct("&"))
		{
			Advance();
			Type.bReference = true;
			if (IsPunct("&"))
			{
				Fail(CurrentLine(), "rvalue references are not supported");
			}
		}
		return Type;
	}

	// Returns the value without a range check; ParseEnum limits it to 0 to 255. Only a literal
	// with an optional minus is read, not an expression or another enumerator's name.
	int64_t ParseEnumeratorValue()
	{
		bool bNegative = false;
		if (IsPunct("-"))
		{
			Advance();
			bNegative = true;
		}
		const FToken& Number = Advance();
		if (Number.Kind != ETokenKind::Number)
		{
			Fail(Number.Line, "an enumerator's value must be an integer literal");
		}
		std::string Digits;
		for (char C : Number.Text)
		{
			if (C != '\'')
			{
				Digits += C;
			}
		}
		size_t Used = 0;
		long long Value = 0;
		try
		{
			// Base 0 lets the prefix choose the base, as in C++: 0x10 is 16 and 010 is 8. Used
			// tells how many characters were read, so 1.5 (Used 1 of 3) and 10u (Used 2 of 3) are
			// refused below. Separators were removed first because stoll would stop at them.
			Value = std::stoll(Digits, &Used, 0);
		}
		catch (const std::exception&)
		{
			Used = 0;
		}
		if (Used != Digits.size() || Digits.empty())
		{
			Fail(Number.Line, "an enumerator's value must be an integer literal");
		}
		return bNegative ? -Value : Value;
	}

	// Reads from UENUM to the closing ';'. Both the enumerator list and its values follow C++: a
	// missing value is one more than the previous, so A, B = 5, C gives 0, 5 and 6.
	FEnum ParseEnum()
	{
		FEnum Enum;
		Enum.Line = CurrentLine();
		CheckSpecifiers(ParseSpecifiers("UENUM"), "enumeration", {"BlueprintType"}, {});
		ExpectIdentifier("enum", "after UENUM(...)");
		if (!IsIdentifier("class"))
		{
			Fail(CurrentLine(), "only scoped enumerations (enum class) are supported");
		}
		Advance();
		Enum.CppName = ExpectAnyIdentifier("for the enumeration").Text;
		if (Enum.CppName.size() < 2 || Enum.CppName[0] != 'E')
		{
			Fail(Enum.Line, "an enumeration's name must begin with 'E'");
		}
		if (!IsPunct(":") || !IsIdentifier("uint8", 1))
		{
			Fail(CurrentLine(), "a reflected enumeration must have the underlying type uint8");
		}
		Advance();
		Advance();
		ExpectPunct("{", "to open the enumeration");
		int64_t NextValue = 0;
		std::set<std::string> Seen;
		while (!IsPunct("}"))
		{
			const FToken& Name = ExpectAnyIdentifier("for an enumerator");
			if (!Seen.insert(Name.Text).second)
			{
				Fail(Name.Line, "enumerator '" + Name.Text + "' declared twice");
			}
			FEnumerator Enumerator{Name.Text, NextValue};
			if (IsPunct("="))
			{
				Advance();
				Enumerator.Value = ParseEnumeratorValue();
			}
			// Checked for implicit values too: an enumerator that follows one with the value 255
			// would get 256 and is refused.
			if (Enumerator.Value < 0 || Enumerator.Value > 255)
			{
				Fail(Name.Line, "enumerator '" + Name.Text + "' does not fit in uint8");
			}
			if (IsIdentifier("UMETA"))
			{
				// The UMETA specifiers are checked for spelling and then dropped; FEnumerator
				// keeps only the name and the value.
				CheckSpecifiers(ParseSpecifiers("UMETA"), "enumerator", {"DisplayName", "Hidden", "ToolTip"}, {});
			}
			NextValue = Enumerator.Value + 1;
			Enum.Enumerators.push_back(Enumerator);
			if (IsPunct(","))
			{
				Advance();
			}
			else if (!IsPunct("}"))
			{
				Fail(CurrentLine(), "expected ',' or '}' after an enumerator");
			}
		}
		Advance();
		ExpectPunct(";", "after the enumeration");
		if (Enum.Enumerators.empty())
		{
			Fail(Enum.Line, "enumeration '" + Enum.CppName + "' declares no enumerators");
		}
		return Enum;
	}

	// Reads "struct|class [API] Name" and returns the name; notes whether the module's API specifier was given.
	std::string ParseTypeHead(const char* Keyword, bool& bHasApi)
	{
		ExpectIdentifier(Keyword, "after the marker");
		bHasApi = false;
		std::string Name = ExpectAnyIdentifier("for the type").Text;
		// Two identifiers in a row mean that the first was an API specifier. "final" is excluded
		// because it follows the name: in "class UFoo final" the name is already UFoo.
		if (Peek().Kind == ETokenKind::Identifier && !IsIdentifier("final"))
		{
			if (Name != ApiMacro)
			{
				Fail(CurrentLine(), "'" + Name + "' is not this module's API specifier " + ApiMacro);
			}
			bHasApi = true;
			Name = Advance().Text;
		}
		return Name;
	}

	// GENERATED_BODY ( ) inside a type body; returns its line.
	int ParseGeneratedBody(int& GeneratedBodyLine)
	{
		const int Line = CurrentLine();
		// Line numbers start at 1, so 0 can mean "not seen yet"; the callers use the same test to
		// report a type that has no GENERATED_BODY().
		if (GeneratedBodyLine != 0)
		{
			Fail(Line, "GENERATED_BODY() given twice");
		}
		Advance();
		ExpectPunct("(", "after GENERATED_BODY");
		ExpectPunct(")", "after GENERATED_BODY(");
		if (IsPunct(";"))
		{
			Advance();
		}
		GeneratedBodyLine = Line;
		return Line;
	}

	bool ParseAccessSpecifier(std::string& Access)
	{
		// Needs the colon as the next token. On a match both tokens are consumed and Access is
		// replaced; otherwise nothing moves and Access keeps its value.
		if ((IsIdentifier("public") || IsIdentifier("protected") || IsIdentifier("private")) && IsPunct(":", 1))
		{
			Access = Advance().Text;
			Advance();
			return true;
		}
		return false;
	}

	FStruct ParseStruct()
	{
		FStruct Struct;
		Struct.Line = CurrentLine();
		CheckSpecifiers(ParseSpecifiers("USTRUCT"), "structure", {"BlueprintType"}, {});
		bool bHasApi = false;
		Struct.CppName = ParseTypeHead("struct", bHasApi);
		if (Struct.CppName.size() < 2 || Struct.CppName[0] != 'F')
		{
			Fail(Struct.Line, "a structure's name must begin with 'F'");
		}
		Struct.Name = Struct.CppName.substr(1);
		if (IsPunct(":"))
		{
			Fail(CurrentLine(), "structures with a base structure are not supported");
		}
		ExpectPunct("{", "to open the structure");
		// Members of a struct are public until a specifier says otherwise, as in C++; ParseClass
		// starts from private for the same reason.
		std::string Access = "public";
		while (!IsPunct("}"))
		{
			// SkipDeclaration returns quietly at the end of the file, so this test is what stops
			// the loop, and it points at the structure's own line rather than at the last token.
			if (AtEnd())
			{
				Fail(Struct.Line, "structure '" + Struct.CppName + "' is not closed");
			}
			if (ParseAccessSpecifier(Access))
			{
				continue;
			}
			if (IsIdentifier("GENERATED_BODY"))
			{
				ParseGeneratedBody(Struct.GeneratedBodyLine);
			}
			else if (IsIdentifier("UPROPERTY"))
			{
				const int Line = CurrentLine();
				if (Access != "public")
				{
					Fail(Line, "a UPROPERTY must be public");
				}
				Struct.Fields.push_back(ParseField());
			}
			else if (IsIdentifier("UFUNCTION"))
			{
				Fail(CurrentLine(), "structures cannot have UFUNCTIONs");
			}
			else
			{
				SkipDeclaration();
			}
		}
		Advance();
		ExpectPunct(";", "after the structure");
		if (Struct.GeneratedBodyLine == 0)
		{
			Fail(Struct.Line, "structure '" + Struct.CppName + "' has no GENERATED_BODY()");
		}
		return Struct;
	}

	FStructField ParseField()
	{
		FStructField Field;
		Field.Line = CurrentLine();
		const std::vector<FSpecifier> Specifiers = ParseSpecifiers("UPROPERTY");
		CheckSpecifiers(Specifiers, "property", {"BlueprintReadOnly", "Category"}, {});
		Field.bBlueprintReadOnly = HasSpecifier(Specifiers, "BlueprintReadOnly");
		// Replaces the marker's line by that of the declaration, which may stand on a later line,
		// so errors found by ResolveModule point at the field itself.
		Field.Line = CurrentLine();
		Field.Type = ParseType("for the property");
		Field.Name = ExpectAnyIdentifier("for the property").Text;
		if (IsPunct("[") || IsPunct(":"))
		{
			Fail(CurrentLine(), "fixed-size arrays and bit fields are not supported");
		}
		// A default member initialiser is C++'s business.
		while (!IsPunct(";"))
		{
			// Bracketed parts are skipped as a whole, so a ';' inside a lambda's body in the
			// initialiser does not end the field.
			if (IsPunct("{") || IsPunct("("))
			{
				SkipBalanced();
			}
			else
			{
				Advance();
			}
		}
		Advance();
		return Field;
	}

	// Call it with Index on an opening bracket. It returns behind the matching close, and an
	// unclosed bracket ends in the "unexpected end of file" error of Advance.
	void SkipBalanced()
	{
		int Depth = 0;
		do
		{
			const FToken& Token = Advance();
			if (Token.Kind == ETokenKind::Punctuation && (Token.Text == "(" || Token.Text == "{" || Token.Text == "["))
			{
				++Depth;
			}
			else if (Token.Kind == ETokenKind::Punctuation &&
					 (Token.Text == ")" || Token.Text == "}" || Token.Text == "]"))
			{
				--Depth;
			}
		} while (Depth > 0);
	}

	// Reads from UCLASS to the closing ';'. A single public base is required by the syntax, but
	// only its name is kept here; ResolveModule checks that the base exists once all the classes
	// are known. "UFoo" is stored as CppName, with "Foo" as Name.
	FClass ParseClass()
	{
		FClass Class;
		Class.Line = CurrentLine();
		CheckSpecifiers(ParseSpecifiers("UCLASS"), "class", {}, {});
		Class.CppName = ParseTypeHead("class", Class.bRequiredAPI);
		if (Class.CppName.size() < 2 || (Class.CppName[0] != 'U' && Class.CppName[0] != 'A'))
		{
			Fail(Class.Line, "a class's name must begin with 'U' or 'A'");
		}
		Class.Name = Class.CppName.substr(1);
		if (IsIdentifier("final"))
		{
			Advance();
		}
		ExpectPunct(":", "and a public base class");
		ExpectIdentifier("public", "before the base class");
		Class.SuperCppName = ExpectAnyIdentifier("for the base class").Text;
		if (IsPunct(","))
		{
			Fail(CurrentLine(), "a class may have only one base class");
		}
		ExpectPunct("{", "to open the class");
		std::string Access = "private";
		while (!IsPunct("}"))
		{
			if (AtEnd())
			{
				Fail(Class.Line, "class '" + Class.CppName + "' is not closed");
			}
			if (ParseAccessSpecifier(Access))
			{
				continue;
			}
			if (IsIdentifier("GENERATED_BODY"))
			{
				ParseGeneratedBody(Class.GeneratedBodyLine);
				// The generated body leaves the class private.
				Access = "private";
			}
			else if (IsIdentifier("UFUNCTION"))
			{
				if (Access != "public")
				{
					Fail(CurrentLine(), "a UFUNCTION must be public");
				}
				Class.Functions.push_back(ParseFunction());
			}
			else if (IsIdentifier("UPROPERTY"))
			{
				Fail(CurrentLine(), "classes with UPROPERTYs are not supported");
			}
			else
			{
				SkipDeclaration();
			}
		}
		Advance();
		ExpectPunct(";", "after the class");
		if (Class.GeneratedBodyLine == 0)
		{
			Fail(Class.Line, "class '" + Class.CppName + "' has no GENERATED_BODY()");
		}
		return Class;
	}

	// Reads one static function with its marker. The specifiers are kept until the end because
	// AdvancedDisplay names parameters that have not been read yet when the marker is parsed. With
	// both BlueprintPure and BlueprintCallable given, bPure is set.
	FFunction ParseFunction()
	{
		FFunction Function;
		Function.Line = CurrentLine();
		const std::vector<FSpecifier> Specifiers = ParseSpecifiers("UFUNCTION");
		CheckSpecifiers(Specifiers, "function", {"BlueprintCallable", "BlueprintPure", "Category"},
						{"AdvancedDisplay"});
		Function.bPure = HasSpecifier(Specifiers, "BlueprintPure");
		if (!Function.bPure && !HasSpecifier(Specifiers, "BlueprintCallable"))
		{
			Fail(Function.Line, "a UFUNCTION must be BlueprintCallable or BlueprintPure");
		}
		for (const FSpecifier& Specifier : Specifiers)
		{
			if ((Specifier.Key == "BlueprintPure" || Specifier.Key == "BlueprintCallable") && !Specifier.Value.empty())
			{
				Fail(Specifier.Line, Specifier.Key + " takes no value");
			}
		}
		if (!IsIdentifier("static"))
		{
			Fail(CurrentLine(), "only static UFUNCTIONs are supported");
		}
		Advance();
		Function.DeclarationLine = CurrentLine();
		// "void" alone means no result. "void*" goes through ParseType instead and is refused
		// later by ResolveType, which has no kind for void.
		if (IsIdentifier("void") && !IsPunct("*", 1))
		{
			Advance();
		}
		else
		{
			Function.bHasReturn = true;
			Function.Return = ParseType("for the result");
		}
		Function.Name = ExpectAnyIdentifier("for the function").Text;
		ExpectPunct("(", "to open the parameter list");
		std::set<std::string> Names;
		while (!IsPunct(")"))
		{
			FParam Param;
			Param.Line = CurrentLine();
			if (IsIdentifier("UPARAM"))
			{
				Fail(Param.Line, "UPARAM is not supported");
			}
			Param.Type = ParseType("for a parameter");
			Param.Name = ExpectAnyIdentifier("for a parameter").Text;
			// ReturnValue is kept free of parameters, so that name can never be mistaken for one
			// of the inputs or outputs.
			if (Param.Name == "ReturnValue")
			{
				Fail(Param.Line, "a parameter cannot be named ReturnValue");
			}
			if (!Names.insert(Param.Name).second)
			{
				Fail(Param.Line, "parameter '" + Param.Name + "' declared twice");
			}
			// A default argument is C++'s business.
			if (IsPunct("="))
			{
				// Stops at the first ',' or ')' outside brackets; commas inside a call or a braced
				// initialiser, as in FName("A", 1), are passed over by SkipBalanced.
				while (!IsPunct(",") && !IsPunct(")"))
				{
					if (IsPunct("(") || IsPunct("{"))
					{
						SkipBalanced();
					}
					else
					{
						Advance();
					}
				}
			}
			Function.Params.push_back(Param);
			if (IsPunct(","))
			{
				Advance();
			}
			else if (!IsPunct(")"))
			{
				Fail(CurrentLine(), "expected ',' or ')' in the parameter list");
			}
		}
		Advance();
		// Any word here, such as const or noexcept, is refused. An inline body in braces is
		// accepted and skipped.
		if (Peek().Kind == ETokenKind::Identifier)
		{
			Fail(CurrentLine(), "unsupported '" + Peek().Text + "' after the parameter list");
		}
		if (IsPunct("{"))
		{
			SkipBalanced();
		}
		else
		{
			ExpectPunct(";", "after the function declaration");
		}
		ApplyAdvancedDisplay(Function, Specifiers);
		return Function;
	}

	// Marks the parameters named in a comma-separated list, with blanks around names removed. A
	// name that matches no parameter is an error, so an empty list, a trailing comma or a plain
	// number fails as well.
	void ApplyAdvancedDisplay(FFunction& Function, const std::vector<FSpecifier>& Specifiers) const
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			for (const FSpecifier& Meta : Specifier.Meta)
			{
				if (Meta.Key != "AdvancedDisplay")
				{
					continue;
				}
				size_t Start = 0;
				// For "A, B" (size 4) the first round takes 0 to 1 and sets Start to 2, the second
				// takes 2 to 4 and sets Start to 5, which ends the loop. The "<=" makes an empty
				// last entry count as a name.
				while (Start <= Meta.Value.size())
				{
					size_t End = Meta.Value.find(',', Start);
					End = End == std::string::npos ? Meta.Value.size() : End;
					std::string Name = Meta.Value.substr(Start, End - Start);
					Name.erase(0, Name.find_first_not_of(" \t"));
					Name.erase(Name.find_last_not_of(" \t") + 1);
					auto Param = std::find_if(Function.Params.begin(), Function.Params.end(),
											  [&Name](const FParam& Candidate) { return Candidate.Name == Name; });
					if (Param == Function.Params.end())
					{
						Fail(Meta.Line, "AdvancedDisplay names no parameter '" + Name + "' of " + Function.Name);
					}
					Param->bAdvancedDisplay = true;
					Start = End + 1;
				}
			}
		}
	}

	const std::string& Path;
	const std::string& ApiMacro;
	std::vector<FToken> Tokens;
	std::vector<FInclude> Includes;
	size_t Index = 0;
};

// The types of the whole module, by C++ name. The pointers refer to elements inside the Headers
// vector, so headers and types must not be added or moved while this is in use.
struct FSymbols
{
	std::map<std::string, const FStruct*> Structs;
	std::map<std::string, const FEnum*> Enums;
	std::set<std::string> Classes;
};

// The exact spellings accepted as basic types. A type missing here, such as double or uint8, is
// reported as unsupported unless it is declared in the module or is an engine class.
const std::map<std::string, EValueKind> BuiltinKinds = {
	{"bool", EValueKind::Bool},	  {"int32", EValueKind::Int},	{"int64", EValueKind::Int64},
	{"float", EValueKind::Float}, {"FString", EValueKind::Str}, {"FName", EValueKind::Name},
};

// The place a type is used in, which decides the allowed const and reference forms in ResolveType.
enum class ETypeContext
{
	Parameter,
	Return,
	Field,
	Element,
};

// Gives Type its kind and checks that it is declared in one of the supported forms for its place.
void ResolveType(FType& Type, const FSymbols& Symbols, const std::string& File, int Line, ETypeContext Context)
{
	const auto Fail = [&](const std::string& Message) { throw FToolError{File, Line, Message}; };
	// Rebuilds the declaration for messages, with the element shortened: "const TArray<...>&".
	const std::string Spelled = (Type.bConst ? "const " : "") + Type.CppName + (Type.Inner.empty() ? "" : "<...>") +
								(Type.bPointer ? "*" : "") + (Type.bReference ? "&" : "");
	// The order of these lookups does not affect the outcome, because ResolveModule has already
	// refused a name declared as more than one kind of type.
	if (auto Builtin = BuiltinKinds.find(Type.CppName); Builtin != BuiltinKinds.end())
	{
		Type.Kind = Builtin->second;
	}
	else if (Type.CppName == "TArray")
	{
		Type.Kind = EValueKind::Array;
	}
	else if (Symbols.Structs.count(Type.CppName))
	{
		Type.Kind = EValueKind::Struct;
	}
	else if (Symbols.Enums.count(Type.CppName))
	{
		Type.Kind = EValueKind::Enum;
	}
	else if (Symbols.Classes.count(Type.CppName) || FindEngineClass(Type.CppName))
	{
		Type.Kind = EValueKind::Object;
	}
	else
	{
		Fail("unsupported type '" + Type.CppName + "'");
	}

	if (Type.Kind == EValueKind::Object)
	{
		// Together with the branch below, this ties the pointer to the kind: objects need exactly
		// one '*', and nothing else may have one.
		if (!Type.bPointer || Type.bReference)
		{
			Fail("an object is passed as a pointer ('" + Type.CppName + "*'), not as '" + Spelled + "'");
		}
	}
	else if (Type.bPointer)
	{
		Fail("pointers are supported only to objects, not '" + Spelled + "'");
	}

	switch (Context)
	{
		case ETypeContext::Element:
			// Elements must be plain values or object pointers. An array of arrays is readable to
			// ParseType but refused here.
			if (Type.bConst || Type.bReference || Type.Kind == EValueKind::Array)
			{
				Fail("unsupported element type '" + Spelled + "' of TArray");
			}
			break;
		case ETypeContext::Field:
			if (Type.bConst || Type.bReference)
			{
				Fail("a property is declared as a plain value, not as '" + Spelled + "'");
			}
			break;
		case ETypeContext::Return:
			// The const test also covers pointers, so a result of type "const AActor*" is refused
			// although the same form is accepted for a parameter.
			if (Type.bReference || Type.bConst)
			{
				Fail("a result is returned by value, not as '" + Spelled + "'");
			}
			break;
		case ETypeContext::Parameter:
			// Only arrays and structures must be references; a number, an FString or an
			// enumeration may be passed by value or by reference.
			if ((Type.Kind == EValueKind::Array || Type.Kind == EValueKind::Struct) && !Type.bReference)
			{
				Fail("pass '" + Type.CppName + "' by reference (const for an input, non-const for an output)");
			}
			break;
	}
	// Inner is empty for everything but TArray, so this runs once for an array and not at all
	// otherwise.
	for (FType& Inner : Type.Inner)
	{
		ResolveType(Inner, Symbols, File, Line, ETypeContext::Element);
	}
}
} // namespace

const std::vector<FEngineClass>& GetEngineClasses()
{
	// Built on the first call and kept for the rest of the program, so pointers returned by
	// FindEngineClass stay valid.
	static const std::vector<FEngineClass> Classes = {
		{"UObject", "UObject/Object.h"},
		{"UBlueprintFunctionLibrary", "Kismet/BlueprintFunctionLibrary.h"},
		{"AActor", "GameFramework/Actor.h"},
		{"UWorld", "Engine/World.h"},
	};
	return Classes;
}

// Returns null for a name that is not an engine class; callers use that as the test for
// membership. The comparison is exact, including the prefix.
const FEngineClass* FindEngineClass(const std::string& CppName)
{
	for (const FEngineClass& Class : GetEngineClasses())
	{
		if (CppName == Class.CppName)
		{
			return &Class;
		}
	}
	return nullptr;
}

// Parses a single header on its own. In the result, Kind and Use still have their default values
// and type names are unchecked, so it must go through ResolveModule with the module's other
// headers before those are read.
FHeader ParseHeader(const std::string& Path, const std::string& Text, const std::string& ApiMacro)
{
	return FParser(Path, Text, ApiMacro).Parse();
}

// Works in two passes: first it collects the declared types of all headers, then it resolves each
// use. That lets a header use a type from one that comes later in the vector. Headers is changed
// in place, so after an exception some types may be resolved and others not.
void ResolveModule(std::vector<FHeader>& Headers)
{
	FSymbols Symbols;
	// Names are unique across the whole module and across kinds, and may not repeat a basic type
	// or engine class. It only checks; the caller adds the name afterwards.
	const auto Declare = [&Symbols](const std::string& File, int Line, const std::string& CppName)
	{
		if (Symbols.Structs.count(CppName) || Symbols.Enums.count(CppName) || Symbols.Classes.count(CppName) ||
			FindEngineClass(CppName) || BuiltinKinds.count(CppName))
		{
			throw FToolError{File, Line, "type '" + CppName + "' is declared twice"};
		}
	};
	for (const FHeader& Header : Headers)
	{
		for (const FStruct& Struct : Header.Structs)
		{
			Declare(Header.Path, Struct.Line, Struct.CppName);
			Symbols.Structs[Struct.CppName] = &Struct;
		}
		for (const FEnum& Enum : Header.Enums)
		{
			Declare(Header.Path, Enum.Line, Enum.CppName);
			Symbols.Enums[Enum.CppName] = &Enum;
		}
		for (const FClass& Class : Header.Classes)
		{
			Declare(Header.Path, Class.Line, Class.CppName);
			Symbols.Classes.insert(Class.CppName);
		}
	}
	for (FHeader& Header : Headers)
	{
		for (FStruct& Struct : Header.Structs)
		{
			std::set<std::string> Names;
			for (FStructField& Field : Struct.Fields)
			{
				if (!Names.insert(Field.Name).second)
				{
					throw FToolError{Header.Path, Field.Line, "property '" + Field.Name + "' declared twice"};
				}
				ResolveType(Field.Type, Symbols, Header.Path, Field.Line, ETypeContext::Field);
				// Catches direct containment only. A TArray of the structure's own type has the
				// kind Array and passes.
				if (Field.Type.Kind == EValueKind::Struct && Field.Type.CppName == Struct.CppName)
				{
					throw FToolError{Header.Path, Field.Line, "a structure cannot contain itself"};
				}
			}
		}
		for (FClass& Class : Header.Classes)
		{
			if (!Symbols.Classes.count(Class.SuperCppName) && !FindEngineClass(Class.SuperCppName))
			{
				throw FToolError{Header.Path, Class.Line, "unknown base class '" + Class.SuperCppName + "'"};
			}
			std::set<std::string> Names;
			for (FFunction& Function : Class.Functions)
			{
				// Names must be unique within a class, so overloads are refused even when their
				// parameters differ. The same name in another class is fine.
				if (!Names.insert(Function.Name).second)
				{
					throw FToolError{Header.Path, Function.Line, "function '" + Function.Name + "' declared twice"};
				}
				if (Function.bHasReturn)
				{
					ResolveType(Function.Return, Symbols, Header.Path, Function.DeclarationLine, ETypeContext::Return);
				}
				for (FParam& Param : Function.Params)
				{
					ResolveType(Param.Type, Symbols, Header.Path, Param.Line, ETypeContext::Parameter);
					// The use follows from the spelling: FString is Value, "const
					// TArray<FMatchResult>&" is ConstRef and "TArray<FMatchResult>&" is Out.
					// ResolveType must come first, as it refuses forms that have no use, such as a
					// structure by value.
					if (!Param.Type.bReference)
					{
						Param.Use = EParamUse::Value;
					}
					else if (Param.Type.bConst)
					{
						Param.Use = EParamUse::ConstRef;
					}
					else
					{
						Param.Use = EParamUse::Out;
					}
					if (Param.Use == EParamUse::Out && Param.Type.Kind == EValueKind::Object)
					{
						throw FToolError{Header.Path, Param.Line, "object outputs are not supported"};
					}
				}
			}
		}
	}
}
} // namespace QuillHeaderTool
