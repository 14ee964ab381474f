# Warnings for the project's own code: everything it compiles is held to -Wall -Wextra -Werror.
function(quill_warnings target)
	target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
