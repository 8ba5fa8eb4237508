#!/usr/bin/env bash
# Packs the built web game (tools/web-build.sh) into the zip that web game portals take: every file of
# build-web/site/ with index.html at the zip's root (not under a folder), in a fixed order with fixed
# dates, so the same build always gives the same zip.
# Usage: tools/web-package.sh [OUT.zip]   (default build-web/ringdive-web.zip)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${RINGDIVE_SITE:-build-web/site}
out=${1:-build-web/ringdive-web.zip}
[ -f "$site/index.html" ] || { echo "web-package: no site yet; run tools/web-build.sh" >&2; exit 1; }
python3 - "$site" "$out" <<'PY'
import os
import sys
import zipfile

site, out = sys.argv[1], sys.argv[2]
names = sorted(os.path.relpath(os.path.join(d, f), site).replace(os.sep, "/")
               for d, _, files in os.walk(site) for f in files)
tmp = out + ".part"
with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in names:
        info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(site, name), "rb") as f:
            z.writestr(info, f.read(), compresslevel=9)
os.replace(tmp, out)
print(f"web-package: {out} ({len(names)} files, {os.path.getsize(out)} bytes)")
PY
