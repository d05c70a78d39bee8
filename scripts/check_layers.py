#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer, or includes a file of ours by
anything but its path from the repository root. The order is the one of ARCHITECTURE.md."""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOWER = {
    "base": [],
    "platform": ["base"],
    "searchlib": [],
    "common": ["base", "platform"],
    "layoutobjects": ["base", "platform", "common"],
    "printdialogs": ["base", "platform", "common", "layoutobjects"],
    "printeditors": ["base", "platform", "common", "layoutobjects", "printdialogs"],
    # The address libraries' interface headers are shared with their stand-ins.
    "exchange": ["base", "platform", "common", "layoutobjects", "printdialogs", "outside/include"],
    # The route search binds the station library through its interface header.
    "links": ["base", "platform", "common", "outside/include"],
    # The dictionary libraries' interface headers are shared with their stand-ins.
    "phonesearch": ["base", "platform", "common", "outside/include"],
    "shell": ["base", "platform", "common", "layoutobjects", "printdialogs", "printeditors",
              "exchange", "links", "phonesearch"],
    # Stand-ins share the packed records of the libraries they stand for; the administrator
    # tool writes the stored forms the program reads.
    "outside": ["base", "platform", "common/codecs", "searchlib/include"],
    "tools": ["base", "platform", "common", "layoutobjects", "searchlib"],
}
# The search library's public header is the one file found through an include folder.
PUBLIC_HEADERS = {"quarni17.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def tracked_sources():
    out = subprocess.check_output(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, text=True)
    return [line for line in out.splitlines() if line]


def allowed(layer, included):
    if included.startswith(layer + "/"):
        return True
    return any(included.startswith(lower + "/") for lower in LOWER[layer])


def main():
    sources = tracked_sources()
    known = set(sources)
    failures = []
    for path in sources:
        layer = path.split("/", 1)[0]
        with open(os.path.join(ROOT, path), encoding="utf-8") as handle:
            text = handle.read()
        for included in INCLUDE.findall(text):
            if included in PUBLIC_HEADERS:
                continue
            if included not in known:
                if "/" not in included or included.split("/", 1)[0] in LOWER:
                    failures.append(f"{path}: \"{included}\" is not a path from the root")
                continue
            if layer in LOWER and not allowed(layer, included):
                failures.append(f"{path}: includes \"{included}\" from a layer above it")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} include(s) break the layering", file=sys.stderr)
        return 1
    print("layering: every include is from the root and from a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
