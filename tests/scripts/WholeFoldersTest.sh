#!/usr/bin/env bash
# The build files of the layers (engine/, sdk/, framework/, game/, app/ and cmake/) build each
# folder whole: no file is left out of a folder by name (REMOVE_ITEM, a FILTER that excludes) and
# no target takes sources from another folder (target_sources, a path through ..). A piece that
# only some builds have is a folder of its own, added or not; a parent that globs its subfolders
# may leave out one that the same file adds as a subdirectory, built whole there. Prints every
# line that breaks this.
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
found=""
for file in "${files[@]}"; do
  # Comments may say what the rule is.
  while IFS= read -r hit; do
    line="${hit#*:}"
    # list(FILTER ... EXCLUDE REGEX ".../NAME/") beside add_subdirectory(NAME): a folder of its own.
    if [[ "$line" =~ FILTER.*EXCLUDE.*/([A-Za-z0-9_]+)/\"[[:space:]]*\) ]] &&
       grep -qE "^[[:space:]]*add_subdirectory\([[:space:]]*${BASH_REMATCH[1]}[[:space:]]*\)" "$file"; then
      continue
    fi
    found+="$file:$hit"$'\n'
  done < <(grep -nE '^[^#]*(REMOVE_ITEM|FILTER[^)]*EXCLUDE|target_sources[[:space:]]*\(|\.\./)' "$file")
done
if [ -n "$found" ]; then
  echo "these build files leave a file out by name or compile another folder's sources:"
  printf '%s' "$found"
  exit 1
fi
echo "${#files[@]} build files, every folder built whole"
