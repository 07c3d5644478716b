#!/usr/bin/env bash
# Builds the web build's folder (scripts/web/package.sh) and runs its
# browser tests (tests/web/browser.mjs) in Debian's chromium, headless, the
# page served on 127.0.0.1; playwright-core comes from npm at the version
# tests/web/package-lock.json holds, and no browser is downloaded.
#   scripts/web/test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh web
folder=$(scripts/web/package.sh)
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/browser.mjs "$folder"
