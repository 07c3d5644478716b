#!/usr/bin/env bash
# Builds the web build's folder (scripts/web/package.sh) and runs its
# browser tests (tests/web/browser.mjs) in Debian's chromium, headless, the
# page served on 127.0.0.1; playwright-core comes from npm at the version
# tests/web/package-lock.json holds, and no browser is downloaded.
#   scripts/web/test.sh [DESKTOP]
# DESKTOP, the desktop program built from the same source (./test gives its
# Release build's), adds the case that holds the page's first timedemo
# frame to that program's, drawn under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${1:-}
scripts/deps.sh web
if [ -n "$desktop" ]; then
    [ -x "$desktop" ] || { echo "scripts/web/test.sh: no desktop program at $desktop" >&2; exit 2; }
    scripts/deps.sh test   # Xvfb and ImageMagick for the desktop's frame
    export MIRAZHUL_DESKTOP=$desktop
fi
folder=$(scripts/web/package.sh)
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/browser.mjs "$folder"
