# quill_link_engine(<target>): the engine that module sources build against: the Public headers of the engine's
# libraries, which hold only what the real engine offers, and none of their Internal headers.
function(quill_link_engine target)
	target_link_libraries(${target} PUBLIC QuillCore QuillCoreUObject QuillScript QuillEngine QuillModules)
endfunction()

# quill_check_module_boundary(<target>): compiles the engine's boundary check with the module's own include paths,
# so the module fails to build when any of its sources could include one of the engine's internal headers.
function(quill_check_module_boundary target)
	target_sources(${target} PRIVATE ${QUILL_MODULE_BOUNDARY_CHECK})
endfunction()

# quill_add_module(NAME <Module> API <MODULE_API> EXCEPTIONS ON|OFF [SOURCES <file>...])
#
# Adds a module of the game: a static library named after the module, from <dir>/Public/*.h (its interface, seen
# by whoever links it) and <dir>/Private/*.cpp (its implementation, seen by no other module). SOURCES defaults to
# every Private/*.cpp. The header tool reads the Public headers that declare UCLASS, USTRUCT or UENUM types and
# writes their glue into the build directory: <Header>.generated.h, <Header>.gen.cpp and <Module>.init.gen.cpp.
# Sources compile in this order, which is the order of their static initialisation when the library is linked
# whole: the module's own sources, then the generated ones sorted by file name.
function(quill_add_module)
	cmake_parse_arguments(ARG "" "NAME;API;EXCEPTIONS" "SOURCES" ${ARGN})
	if(NOT ARG_NAME OR NOT ARG_API)
		message(FATAL_ERROR "quill_add_module: NAME and API are required")
	endif()
	if(NOT ARG_EXCEPTIONS MATCHES "^(ON|OFF)$")
		message(FATAL_ERROR "quill_add_module(${ARG_NAME}): EXCEPTIONS must be ON or OFF")
	endif()
	if(ARG_UNPARSED_ARGUMENTS)
		message(FATAL_ERROR "quill_add_module(${ARG_NAME}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
	endif()

	set(module_dir ${CMAKE_CURRENT_SOURCE_DIR})
	if(NOT ARG_SOURCES)
		file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${module_dir}/Private/*.cpp)
		list(SORT ARG_SOURCES)
	endif()

	# A header that gains or loses a reflected type changes the list of generated files: configure again.
	file(GLOB public_headers CONFIGURE_DEPENDS ${module_dir}/Public/*.h)
	list(SORT public_headers)
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${public_headers})
	set(reflected_headers "")
	foreach(header ${public_headers})
		file(STRINGS ${header} markers REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM)[ \t]*\\(")
		if(markers)
			list(APPEND reflected_headers ${header})
		endif()
	endforeach()

	set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/Generated)
	set(generated_headers "")
	set(generated_sources "")
	if(reflected_headers)
		foreach(header ${reflected_headers})
			get_filename_component(base ${header} NAME_WE)
			list(APPEND generated_headers ${generated_dir}/${base}.generated.h)
			list(APPEND generated_sources ${generated_dir}/${base}.gen.cpp)
		endforeach()
		list(APPEND generated_sources ${generated_dir}/${ARG_NAME}.init.gen.cpp)
		list(SORT generated_sources)

		# The tool rewrites only the files whose content changed, so the stamp is what the build tracks.
		set(stamp ${generated_dir}/${ARG_NAME}.headertool.stamp)
		add_custom_command(
			OUTPUT ${stamp}
			BYPRODUCTS ${generated_headers} ${generated_sources}
			COMMAND QuillHeaderTool --module ${ARG_NAME} --api ${ARG_API} --output ${generated_dir}
				--stamp ${stamp} ${reflected_headers}
			DEPENDS QuillHeaderTool ${reflected_headers}
			COMMENT "Generating the reflection glue of ${ARG_NAME}"
			VERBATIM)
		add_custom_target(${ARG_NAME}HeaderTool DEPENDS ${stamp})
	endif()

	add_library(${ARG_NAME} STATIC ${ARG_SOURCES} ${generated_sources})
	if(reflected_headers)
		add_dependencies(${ARG_NAME} ${ARG_NAME}HeaderTool)
	endif()
	target_include_directories(${ARG_NAME}
		PUBLIC ${module_dir}/Public ${generated_dir}
		PRIVATE ${module_dir}/Private)
	# The export specifier of a statically linked module is empty.
	target_compile_definitions(${ARG_NAME} PUBLIC ${ARG_API}=)
	quill_link_engine(${ARG_NAME})
	quill_check_module_boundary(${ARG_NAME})
	if(ARG_EXCEPTIONS STREQUAL "ON")
		target_compile_options(${ARG_NAME} PRIVATE -fexceptions)
	else()
		target_compile_options(${ARG_NAME} PRIVATE -fno-exceptions)
	endif()
	quill_warnings(${ARG_NAME})
endfunction()
