#!/usr/bin/env bash
# The include check refuses library headers outside their module, a module's internal headers
# elsewhere and paths that climb out of a folder, names each place, and accepts a module's own library and its tests.
# Usage: tests/scripts/check-includes-test.sh <source root>
set -uo pipefail
check="$1/scripts/check-includes.sh"
tree=$(mktemp -d "${TMPDIR:-/tmp}/puff-includes-XXXXXX")
trap 'rm -rf "$tree"' EXIT

write() {  # file, lines...
  mkdir -p "$tree/$(dirname "$1")"
  local file=$1
  shift
  printf '%s\n' "$@" > "$tree/$file"
}
write engine/platform/Window.cpp '#include <SDL.h>' '#include "engine/core/Log.h"'
write tests/engine/platform/WindowTest.cpp '#include <SDL.h>' '#include <gtest/gtest.h>'
write engine/ui/Draw.cpp '#include <imgui.h>'
write engine/core/Engine.cpp '#include "engine/core/internal/Clock.h"'
write engine/physics/World.cpp '#include "engine/physics/internal/PhysicsProxy.h"'
if ! "$check" "$tree"; then
  echo "FAIL: a tree that keeps its libraries in their modules was refused"
  exit 1
fi

write game/stage/Gate.cpp '#include <SDL2/SDL.h>' '#include "engine/core/Log.h"'
write engine/physics/World.h '#include "../../game/stage/Hud.h"' '  #  include <imgui.h>'
write game/flow/Save.cpp '#include <nlohmann/json.hpp>'
write engine/physics/Step.cpp '#include "engine/core/internal/Clock.h"'
write game/stage/Push.cpp '#include "engine/physics/internal/PhysicsProxy.h"'
output=$("$check" "$tree" 2>&1)
status=$?
echo "$output"
failed=0
if [ "$status" -eq 0 ]; then
  echo "FAIL: wrong-way includes were accepted"
  failed=1
fi
for place in game/stage/Gate.cpp:1 engine/physics/World.h:1 engine/physics/World.h:2 \
             game/flow/Save.cpp:1 engine/physics/Step.cpp:1 game/stage/Push.cpp:1; do
  if ! grep -q "^$place: " <<< "$output"; then
    echo "FAIL: $place not reported"
    failed=1
  fi
done
if grep -qE '^(game/stage/Gate.cpp:2|engine/platform|tests/|engine/ui|engine/core)' <<< "$output"; then
  echo "FAIL: an allowed include was reported"
  failed=1
fi
exit $failed
