# Warnings for the project's own code: everything it compiles is held to -Wall -Wextra -Werror.
# GCC 12 at -O3 reports false overlapping copies inside std::string's concatenation (its -Wrestrict is known to
# misfire there), which would fail Release builds; that one warning is left out for GCC.
function(quill_warnings target)
	target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
