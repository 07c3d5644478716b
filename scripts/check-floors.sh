#!/usr/bin/env bash
# Checks the floors of the source (docs/ARCHITECTURE.md): every #include in
# src/ names a header on the file's own floor or a floor below it, except
# the floors below that a folder may not read, and no file outside
# src/system/ includes a header of the operating system (emscripten's among
# them); and the GL is
# reached only through the render door: a GL header (or a header of the
# program's that includes one, however deep) is included only in src/gl/,
# bar GLX (and WGL's GL/gl.h) in src/system/'s host-window files, and no file spells out
# GLFW's choice of GL header (CMake gives every file outside the door
# GLFW_INCLUDE_NONE).
# Prints each include that breaks a rule and fails; prints nothing and
# succeeds when none does.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom to top; main.cpp and the timedemo (src/*.cpp, src/*.h) are the top.
floors="system gl render state terrain cacti bombs overlay capture flight app"
# Floors below a folder that it may not read, as "folder:floor": the bombs
# dig craters, which the mesh stages find in their own keys.
forbidden="bombs:cacti"
# What only src/system/ may include: the operating system's own headers.
system_headers='X11/[A-Za-z_]+\.h|GL/glx\.h|emscripten(/[a-z0-9_]+)?\.h|unistd\.h|fcntl\.h|sys/[a-z_/]+\.h|signal\.h|csignal|sched\.h|dirent\.h|malloc\.h|pwd\.h|windows\.h|shlobj\.h|io\.h|direct\.h'

floor_of() {  # FOLDER -> its floor number, or "top" for src/ itself
    local n=1
    for f in $floors; do
        [ "$f" = "$1" ] && { echo $n; return; }
        n=$((n + 1))
    done
    echo 99
}

# The GL's own headers, and GLFW's switches that would bring one in.
gl_headers='GL/[A-Za-z0-9_]+\.h|GLES[0-9]*/[A-Za-z0-9_]+\.h|OpenGL/[A-Za-z0-9_]+\.h|EGL/[A-Za-z0-9_]+\.h|KHR/[A-Za-z0-9_]+\.h'

# Headers of the program's that reach a GL header, directly or through
# another of its headers.
declare -A reaches_gl=()
for header in $(find src -name '*.h' | sort); do
    if grep -Eq "^#include <($gl_headers)>" "$header" ||
       { [[ $header == src/gl/* ]] && grep -Eq '^#include <GLFW/glfw3\.h>' "$header"; }; then
        reaches_gl[${header#src/}]=1
    fi
done
grown=1
while [ $grown = 1 ]; do
    grown=0
    for header in $(find src -name '*.h' | sort); do
        [ -n "${reaches_gl[${header#src/}]:-}" ] && continue
        while IFS= read -r name; do
            if [ -n "${reaches_gl[$name]:-}" ]; then
                reaches_gl[${header#src/}]=1
                grown=1
                break
            fi
        done < <(sed -n 's/^#include "\([a-z_]*\/[a-z_0-9]*\.h\)".*/\1/p' "$header")
    done
done

bad=0
while IFS= read -r file; do
    rel=${file#src/}
    case "$rel" in
        */*) folder=${rel%%/*} ;;
        *)   folder=top ;;
    esac
    here=$([ "$folder" = top ] && echo 99 || floor_of "$folder")
    while IFS=: read -r line text; do
        if [[ $text =~ ^#include\ \"([a-z_]+)/ ]]; then
            there=$(floor_of "${BASH_REMATCH[1]}")
            if [ "$there" -gt "$here" ]; then
                echo "$file:$line: ${BASH_REMATCH[1]}/ is a floor above $folder/: $text"
                bad=1
            elif [[ " $forbidden " == *" $folder:${BASH_REMATCH[1]} "* ]]; then
                echo "$file:$line: $folder/ may not read ${BASH_REMATCH[1]}/: $text"
                bad=1
            fi
        fi
        if [[ $text =~ ^#include\ \<($gl_headers)\> ]] && [ "$folder" != gl ] &&
           ! [[ ${BASH_REMATCH[1]} =~ ^GL/(glx|gl)\.h$ && $file =~ ^src/system/hostwindow_[a-z0-9]+\.cpp$ ]]; then
            echo "$file:$line: only the render door (src/gl/) includes the GL's headers: $text"
            bad=1
        elif [[ $text =~ ^#include\ \"([a-z_]+/[a-z_0-9]+\.h)\" ]] && [ "$folder" != gl ] &&
             [ -n "${reaches_gl[${BASH_REMATCH[1]}]:-}" ]; then
            echo "$file:$line: ${BASH_REMATCH[1]} brings the GL's headers outside the render door (src/gl/): $text"
            bad=1
        elif [[ $text =~ ^#(define|undef)\ GLFW_INCLUDE_ ]] && [ "$folder" != gl ]; then
            echo "$file:$line: outside the render door GLFW's header comes without the GL's (GLFW_INCLUDE_NONE): $text"
            bad=1
        fi
        if [[ $text =~ ^#include\ \<($system_headers)\> ]] && [ "$folder" != system ]; then
            echo "$file:$line: only src/system/ includes the operating system's headers: $text"
            bad=1
        fi
    done < <(grep -nE '^#(include|define GLFW_INCLUDE_|undef GLFW_INCLUDE_)' "$file" || true)
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
exit $bad
