#!/usr/bin/env bash
# Checks the floors of the source (docs/ARCHITECTURE.md): every #include in
# src/ names a header on the file's own floor or a floor below it, except
# the floors below that a folder may not read, and no file outside
# src/system/ includes a header of the operating system (emscripten's among them).
# Prints each include that breaks a rule and fails; prints nothing and
# succeeds when none does.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom to top; main.cpp and the timedemo (src/*.cpp, src/*.h) are the top.
floors="system render state terrain cacti bombs overlay capture flight app"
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
        elif [[ $text =~ ^#include\ \<($system_headers)\> ]] && [ "$folder" != system ]; then
            echo "$file:$line: only src/system/ includes the operating system's headers: $text"
            bad=1
        fi
    done < <(grep -n '^#include' "$file" || true)
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
exit $bad
