#!/usr/bin/env bash
# Refuses an include that points the wrong way between the platform layer's
# parts: nothing in host/ includes outside host/; the kernel layer has no Qt
# and includes no other part; the rasterizer includes neither windows nor
# graphics; the window layer does not include the graphics layer (which
# includes it).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
# refuse <folder> <pattern> <why>
refuse() {
  local hits
  hits=$(grep -rnE "^#include +[\"<]($2)" "$1" --include='*.cpp' --include='*.h' || true)
  if [ -n "$hits" ]; then
    echo "$3:" >&2
    printf '%s\n' "$hits" | sed 's/^/  /' >&2
    status=1
  fi
}
refuse host '(app|client|render|dialogs|sampling|resources|winstate|privileged)/' "host/ includes outside host/"
refuse host/kernel 'host/(window|graphics|raster|help)/|Q[A-Z]' "host/kernel/ includes a window-system part or Qt"
refuse host/raster 'host/(window|graphics|help)/' "host/raster/ includes windows or graphics"
refuse host/window 'host/(graphics|help)/' "host/window/ includes the graphics or help layer"
[ "$status" -eq 0 ] && echo "includes: the platform layer's parts include one way"
exit "$status"
