#!/usr/bin/env python3
"""Writes a header that names the state of the system's include folders.

    system_headers_digest.py OUTPUT FOLDER...

Every precompiled header includes OUTPUT, so the build remakes them, and every unit compiled
with them, when a file of those folders is replaced, changed, added or removed. A package
update keeps the older date its package gives a header, older than the precompiled header, so
the build's own date comparison misses it; Clang then refuses every unit with "has been
modified since the precompiled header was built", and GCC would compile against a header that
is no longer there. The digest holds each file's date, size, inode and change time: a file
that a package put in place anew has a change time of its own even where its date is older.

OUTPUT is written only when the digest differs, so an unchanged system remakes nothing. The
digest stands in a declaration rather than a comment, as the compiler cache hashes the
preprocessed text, from which comments are gone.
"""

import hashlib
import os
import sys


def outermost(folders):
    """The folders that lie in no other folder of the list, so that no file counts twice."""
    real = sorted({os.path.realpath(folder) for folder in folders if os.path.isdir(folder)})
    kept = []
    for folder in real:
        if not any(folder.startswith(parent.rstrip("/") + "/") for parent in kept):
            kept.append(folder)
    return kept


def folder_entries(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            try:
                status = os.stat(path)
            except OSError:
                # A link to nothing: the compiler cannot read it either.
                continue
            yield (f"{path}\t{status.st_mtime_ns}\t{status.st_size}\t"
                   f"{status.st_ino}\t{status.st_ctime_ns}\n")


def digest(folders):
    sha = hashlib.sha256()
    for folder in outermost(folders):
        sha.update(f"{folder}\n".encode())
        for entry in folder_entries(folder):
            sha.update(entry.encode("utf-8", "surrogateescape"))
    return sha.hexdigest()


def header_text(value):
    return ("// Written by the build: the state of the system headers this build's precompiled\n"
            "// headers were made from.\n"
            "#pragma once\n"
            f"namespace zelmot_precompiled {{ inline constexpr char systemHeaders[] = \"{value}\"; }}\n")


def main(arguments):
    if len(arguments) < 2:
        sys.stderr.write("usage: system_headers_digest.py OUTPUT FOLDER...\n")
        return 2
    output, folders = arguments[0], arguments[1:]
    text = header_text(digest(folders))
    try:
        with open(output, encoding="utf-8") as current:
            if current.read() == text:
                return 0
    except OSError:
        pass
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as new:
        new.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
