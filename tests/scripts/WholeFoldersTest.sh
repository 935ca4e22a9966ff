#!/usr/bin/env bash
# The build files of the layers (engine/, sdk/, framework/, game/, app/ and cmake/) build each
# folder whole: no file is left out of a folder by name (REMOVE_ITEM, a FILTER that excludes) and
# no target takes sources from another folder (target_sources, a path through ..). A piece that only some builds
# have is a folder of its own, added or not. Prints every line that breaks this.
#   WholeFoldersTest.sh ROOT
set -uo pipefail
root="$1"
cd "$root" || exit 2
files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find engine sdk framework game app cmake \( -name CMakeLists.txt -o -name '*.cmake' \) \
           -print0 2>/dev/null | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "no build files under $root"
  exit 2
fi
# Comments may say what the rule is.
found="$(grep -nE '^[^#]*(REMOVE_ITEM|FILTER[^)]*EXCLUDE|target_sources[[:space:]]*\(|\.\./)' \
           "${files[@]}")"
if [ -n "$found" ]; then
  echo "these build files leave a file out by name or compile another folder's sources:"
  echo "$found"
  exit 1
fi
echo "${#files[@]} build files, every folder built whole"
