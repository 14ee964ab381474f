# Sourced by the other scripts: where the repository is, how parallel to build, and how to build a tree.
QUILL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILL_JOBS=$(nproc)

# quill_build_tree NAME BUILD_TYPE [CMAKE_ARGS...]: builds build/NAME, configuring it first when it is new
# or when the set of CMake files has changed (a folder joins the build only through a fresh configure;
# edits to known CMake files are picked up by the build itself).
quill_build_tree()
{
	local dir="$QUILL_ROOT/build/$1" type=$2
	shift 2
	local stamp="$dir/.quill-cmake-files" files generator=()
	files=$(cd "$QUILL_ROOT" && find . \( -path ./build -o -path ./.git \) -prune -o \
		\( -name CMakeLists.txt -o -name '*.cmake' \) -print | LC_ALL=C sort)
	if [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$stamp" ] || [ "$files" != "$(cat "$stamp")" ]; then
		# A tree keeps the generator it was created with.
		[ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
		cmake -S "$QUILL_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" \
			-DCMAKE_INSTALL_MESSAGE=LAZY "$@"
		printf '%s\n' "$files" >"$stamp"
	fi
	cmake --build "$dir" -j "$QUILL_JOBS"
}
