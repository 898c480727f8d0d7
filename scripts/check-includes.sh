#!/usr/bin/env bash
# Fails when a file includes a library's headers outside the module that wraps it, an engine
# module's internal headers (engine/<module>/internal/) from outside that module, or reaches
# another folder through a relative or absolute path. Which of the project's own headers a
# folder may include is enforced by the build itself (each library publishes only its own
# headers); library headers sit on the system include path, so they need this check. A module's
# tests (tests/<module>/) may include what the module includes; benchmarks may drive the
# engine's internals.
# Usage: scripts/check-includes.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# library; header names (extended regex on the name between <>); the folders that may include it
rules=(
  "SDL2;^(SDL2/)?SDL(_[a-z0-9_]+)?\.h$;engine/platform"
  "Bullet;^(bt[A-Za-z0-9]*\.h|(LinearMath|BulletCollision|BulletDynamics|BulletSoftBody|bullet)/.*)$;engine/physics"
  "OpenGL;^(epoxy|GL|GLES[0-9]*)/;engine/render"
  "Dear ImGui;^(imgui[a-z_0-9]*\.h|imgui/.*)$;engine/render engine/ui"
  "libpng;^png(conf)?\.h$;engine/render"
  "nlohmann-json;^nlohmann/;engine/core engine/analytics"
  "tweeny;^tweeny/;engine/core"
  "CLI11;^CLI/;app"
  "GoogleTest;^(gtest|gmock)/;tests"
  "Google Benchmark;^benchmark/;bench"
)

allowed() {  # file, folders...
  local file=$1 folder
  shift
  for folder in "$@"; do
    [[ $file == "$folder"/* || $file == tests/"$folder"/* ]] && return 0
  done
  return 1
}

directive_pattern='^#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
faults=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

folders=()
for f in engine game app tests bench; do [ -d "$f" ] && folders+=("$f"); done
while IFS= read -r hit; do
  place=${hit%%:#*}  # file:line
  file=${place%:*}
  directive=${hit#"$place":}
  [[ $directive =~ $directive_pattern ]] || continue
  delimiter=${BASH_REMATCH[1]}
  name=${BASH_REMATCH[2]}
  if [[ $delimiter == '"' ]]; then
    if [[ $name == /* || $name == ../* || $name == */../* ]]; then
      fault "$place" "\"$name\" reaches outside its folder by path; include it by its published name (\"engine/core/Log.h\") so the build can check the layers"
    elif [[ $name =~ ^(engine/[a-z]+)/internal/ ]] && ! allowed "$file" "${BASH_REMATCH[1]}" bench; then
      fault "$place" "\"$name\" is engine plumbing internal to ${BASH_REMATCH[1]}; use that module's public headers"
    fi
    continue
  fi
  for rule in "${rules[@]}"; do
    IFS=';' read -r library pattern owners <<< "$rule"
    # shellcheck disable=SC2086  # owners is a list of folders
    if [[ $name =~ $pattern ]] && ! allowed "$file" $owners; then
      fault "$place" "<$name> is $library, which only $owners may include; go through that module's own types"
    fi
  done
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "${folders[@]}" |
           sed -E 's/^([^:]+:[0-9]+):[[:space:]]*/\1:/')

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) cross the layers the wrong way" >&2
  exit 1
fi
