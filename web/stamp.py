#!/usr/bin/env python3
"""Names the service worker's cache after the built files' contents, so each build is its own."""
import hashlib
import pathlib
import re
import sys

out = pathlib.Path(sys.argv[1])
digest = hashlib.sha256()
for name in sorted(["index.html", "loader.js", "data.js", "soulgate.js", "soulgate.wasm", "soulgate.data",
                    "manifest.webmanifest"]):
    digest.update(name.encode())
    digest.update((out / name).read_bytes())
sw = out / "sw.js"
sw.write_text(re.sub(r"const VERSION = '[^']*';", f"const VERSION = '{digest.hexdigest()[:16]}';", sw.read_text()))
