#!/usr/bin/env bash
# Draws the guide's diagrams: every Mermaid block of the pages in doc/ becomes its SVG picture in
# doc/diagrams/, which is committed, since the packages' builds may not fetch a renderer
# (python/memento/diagrams.py draws them, each stamped with its block's sha256, which doc.diagrams checks).
#
#   tools/render-diagrams.sh [--install] [--compare]
#
# The renderer is @mermaid-js/mermaid-cli, at the versions memento.diagrams pins, in build/mermaid-cli;
# --install puts it there with npm first (the only step that reaches the npm registry), with no browser of
# its own: it draws with Debian's Chromium. The Chinese labels are measured in WenQuanYi Zen Hei, so that a
# box fits its text. --compare writes nothing, and fails unless every picture drawn is byte for byte the
# one in doc/diagrams.
set -euo pipefail
cd "$(dirname "$0")/.."

renderer=build/mermaid-cli
. tools/require.sh
require node:nodejs /usr/bin/python3:python3 /usr/bin/chromium:chromium
[ -f /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc ] || missing "the font WenQuanYi Zen Hei" fonts-wqy-zenhei
compare=()
for arg in "$@"; do
  case "$arg" in
    --install)
      mapfile -t pinned < <(python_module diagrams pinned)
      PUPPETEER_SKIP_DOWNLOAD=1 npm_install "$renderer" "${pinned[@]}"
      ;;
    --compare) compare=(--compare) ;;
    *) echo "usage: $0 [--install] [--compare]" >&2; exit 2 ;;
  esac
done
python_module diagrams render . --node-modules "$renderer/node_modules" --chromium /usr/bin/chromium "${compare[@]}"
