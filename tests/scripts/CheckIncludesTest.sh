#!/usr/bin/env bash
# scripts/check-includes against one-file trees: each case is a file, the include line it holds,
# and whether the check must pass it. A failing case must be reported with its file and line.
set -uo pipefail
check="$1"

cases=(
  "pass|game/systems/A.cpp|#include \"engine/core/World.hpp\""
  "pass|framework/A.cpp|#include \"sdk/ads/RewardedVideo.hpp\""
  "fail|engine/core/A.cpp|#include \"game/systems/B.hpp\""
  "fail|sdk/ads/A.cpp|#include \"framework/Bootstrap.hpp\""
  "fail|game/systems/A.cpp|#include \"Local.hpp\""
  "pass|game/systems/A.cpp|#include <vector>"
  "pass|game/systems/A.cpp|#include <glm/vec2.hpp>"
  "fail|engine/storage/A.cpp|#include <sqlite3.h>"
  "fail|sdk/net/A.cpp|#include <sys/socket.h>"
  "fail|engine/core/A.cpp|  #  include <unistd.h>"
  "fail|game/content/A.cpp|#include <nlohmann/json.hpp>"
  "pass|engine/json/A.cpp|#include <nlohmann/json.hpp>"
  "pass|engine/audio/A.cpp|#include <stb_vorbis.h>"
  "fail|game/content/A.cpp|#include <stb_vorbis.h>"
  "fail|engine/audio/A.cpp|#include <stb_image.h>"
  "pass|engine/platform/desktop/A.cpp|#include <sqlite3.h>"
  "pass|app/A.cpp|#include <emscripten.h>"
  "fail|game/scene/A.cpp|#include \"engine/platform/gl/GlRenderer.hpp\""
  "fail|engine/render/A.cpp|#include \"sdk/platform/web/VibrationHaptics.hpp\""
  "pass|app/A.cpp|#include \"engine/platform/gl/GlRenderer.hpp\""
  "pass|engine/platform/egl/A.cpp|#include \"engine/platform/gl/GlRenderer.hpp\""
  "fail|engine/platform/gl/A.cpp|#include \"engine/platform/egl/EglContext.hpp\""
  "fail|engine/platform/web/A.hpp|#include \"engine/platform/glfw/WindowInput.hpp\""
  "fail|engine/platform/web/A.hpp|#include \"sdk/haptics/Haptics.hpp\""
  "pass|sdk/platform/web/A.hpp|#include \"sdk/haptics/Haptics.hpp\""
  "pass|sdk/platform/web/A.cpp|#include \"engine/platform/web/WebCanvas.hpp\""
  "fail|sdk/platform/web/A.cpp|#include \"engine/platform/glfw/GlfwWindow.hpp\""
  "pass|game/systems/A.cpp|#include \"game/components/FlaskComponent.hpp\""
  "pass|game/components/A.cpp|#include \"game/GameExtensions.hpp\""
  "pass|game/levels/A.cpp|#include \"engine/core/Random.hpp\""
  "fail|game/levels/A.cpp|#include \"game/components/FlaskComponent.hpp\""
  "fail|game/levels/A.cpp|#include \"game/GameExtensions.hpp\""
  "fail|game/levels/A.cpp|#include \"framework/Bootstrap.hpp\""
  "fail|game/signals/A.hpp|#include \"game/services/SettingsSingleton.hpp\""
  "fail|game/ui/A.cpp|#include \"game/systems/ColoringSystem.hpp\""
  "pass|game/ui/ShopUIScreen.cpp|#include \"game/systems/ShopInitingSystem.hpp\""
  "fail|game/ui/ShopUIScreen.cpp|#include \"game/systems/ColoringSystem.hpp\""
  "fail|game/ui/A.cpp|#include \"game/scene/UiBuilders.hpp\""
  "fail|game/newfolder/A.cpp|#include \"game/levels/Board.hpp\""
)

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r expected file line <<<"$entry"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$line" >"$tree/$file"
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$expected" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL: $file with '$line' was refused: $output"
    failures=$((failures + 1))
  elif [ "$expected" = fail ] && { [ "$status" -eq 0 ] || [[ "$output" != *"$file:2:"* ]]; }; then
    echo "FAIL: $file with '$line' was not reported at line 2 (status $status): $output"
    failures=$((failures + 1))
  fi
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
