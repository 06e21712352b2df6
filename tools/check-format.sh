#!/usr/bin/env bash
# Checks every C++ source of ours against .clang-format; lists the files that differ and fails if there are any.
# Fix one with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

folders=(platform app levels content pencil collection ui services tools bench tests fuzz)
clang_format="${CLANG_FORMAT:-clang-format}"

if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (tools/install-deps.sh installs it)" >&2
  exit 1
fi

# Tracked files plus untracked ones that are not ignored; a plain folder walk when this is not a git checkout.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- "${folders[@]}"
  else
    find "${folders[@]}" -type f -print0 2>/dev/null || true
  fi
}

checked=0
offending=()
while IFS= read -r -d '' file; do
  [[ "$file" == *.h || "$file" == *.cpp ]] || continue
  [[ -f "$file" ]] || continue  # tracked but deleted in the working tree
  checked=$((checked + 1))
  if ! "$clang_format" --dry-run -Werror "$file" >/dev/null 2>&1; then
    offending+=("$file")
  fi
done < <(list_sources | sort -zu)

if ((${#offending[@]} > 0)); then
  echo "check-format: ${#offending[@]} of $checked files need clang-format -i:" >&2
  printf '  %s\n' "${offending[@]}" >&2
  exit 1
fi
echo "check-format: $checked files formatted"
