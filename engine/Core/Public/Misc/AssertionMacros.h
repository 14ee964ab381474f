// Quillmere stand-in engine: fatal errors inside the core.
#pragma once

namespace UE::Core::Private
{
// Writes the message to standard error and aborts: used for broken invariants (index out of range, size overflow,
// out of memory), which the engine treats as fatal rather than as errors to report.
[[noreturn]] void OnFatalError(const char* Message);
} // namespace UE::Core::Private
