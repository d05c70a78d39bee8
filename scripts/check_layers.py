#!/usr/bin/env python3
"""The layer check. Given a Ninja build folder it reads the headers the compiler actually
resolved for every object of the build (the dependency files Ninja keeps, `ninja -t deps`), so
a relative or otherwise unusual include is judged by the file it reached, and fails when:

- an object of a folder reads a header of a folder above its layer (the order of
  ARCHITECTURE.md); of `outside/` only the administrator tool may read `common/codecs/`;
- a file reads the header of a window of its own layer (a form that is a main window or a
  top-level widget, such as the address-book window or the record editor) outside the window's
  folder; only the main form (`shell/startup/`) and the glue folders (`shell/phonesearchlink/`)
  bring windows together (a window of a lower layer is a service and may be opened);
- two forms read each other's headers (a form reads another form's header only to open it as
  its dialog).

A form is a unit `x.h` with its rules `x_rules.h` beside it; its units are `x.cpp` and
`x_*.cpp` (not the rules).

A folder compiled in batches has one object per batch, whose record lists what all its files
read. Each file of a batch is judged on its own: by the headers its own includes reach (written
from the root, so they name the file read), of those the compiler resolved for the batch.

Without a build folder, and in every case, the check also fails on an include of one of our
files that is not written as its path from the repository root."""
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
    # Stand-ins share the packed records of the libraries they stand for.
    "outside": ["base", "platform", "searchlib/include"],
    "tools": ["base", "platform", "common", "layoutobjects", "searchlib"],
}
# The search library's public header: the one file of it the others read.
EVERYWHERE = ["searchlib/include"]
# The administrator tool writes the stored forms the program reads.
OUTSIDE_WITH_CODECS = "outside/admintool/"
# Where windows may be brought together.
WINDOW_GLUE = ("shell/startup/", "shell/phonesearchlink/")
WINDOW_CLASS = re.compile(r"class\s+\w+\s*:\s*public\s+(QMainWindow|QWidget)\b")
# The search library's public header is the one file found through an include folder.
PUBLIC_HEADERS = {"quarni17.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def tracked_sources():
    out = subprocess.check_output(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, text=True)
    return [line for line in out.splitlines() if line]


def under(path, folder):
    return path.startswith(folder.rstrip("/") + "/")


def reachable(layer):
    """The folders below a layer, with what those folders may read themselves."""
    folders = set(LOWER[layer]) | set(EVERYWHERE)
    for lower in LOWER[layer]:
        if lower in LOWER:
            folders |= reachable(lower)
    return folders


def allowed(layer, header, reader):
    if under(header, layer):
        return True
    if layer == "outside" and under(reader, OUTSIDE_WITH_CODECS) and under(header, "common/codecs"):
        return True
    return any(under(header, lower) for lower in reachable(layer))


def include_string_failures(sources):
    known = set(sources)
    failures = []
    for path in sources:
        with open(os.path.join(ROOT, path), encoding="utf-8") as handle:
            text = handle.read()
        for included in INCLUDE.findall(text):
            if included in PUBLIC_HEADERS or included in known:
                continue
            if "/" not in included or included.split("/", 1)[0] in LOWER:
                failures.append(f'{path}: "{included}" is not a path from the root')
    return failures


def forms_of(sources):
    """Form headers, and which of them are windows."""
    present = set(sources)
    forms = {}
    for path in sources:
        if path.endswith("_rules.h") and path[: -len("_rules.h")] + ".h" in present:
            header = path[: -len("_rules.h")] + ".h"
            with open(os.path.join(ROOT, header), encoding="utf-8") as handle:
                forms[header] = bool(WINDOW_CLASS.search(handle.read()))
    return forms


def form_of_unit(source, forms):
    folder, name = os.path.split(source)
    stem = name.rsplit(".", 1)[0]
    for header in forms:
        header_folder, header_name = os.path.split(header)
        form = header_name[:-2]
        if header_folder != folder or stem.startswith(form + "_rules"):
            continue
        if stem == form or stem.startswith(form + "_"):
            return header
    return None


def dependency_record(build, obj, paths):
    """(object, its source, the repository files it read) from the files one compile read, as
    the dependency file lists them (the source first)."""
    build_real = os.path.realpath(build)
    source = ""
    headers = []
    for index, listed in enumerate(paths):
        real = os.path.realpath(os.path.join(build, listed))
        if real.startswith(build_real + os.sep) or not real.startswith(ROOT + os.sep):
            # Generated in the build (the meta-object code: no source of ours), or a system
            # header.
            if index == 0:
                source = None
            continue
        path = os.path.relpath(real, ROOT)
        if index == 0:
            source = path
        else:
            headers.append(path)
    return obj, source, headers


UNITY_MEMBER = re.compile(r'^\s*#\s*include\s+"(/[^"]+)"', re.M)


def included_closure(path, cache):
    """The repository files a source reaches through its includes, itself left out."""
    if path in cache:
        return cache[path]
    cache[path] = set()
    reached = set()
    with open(os.path.join(ROOT, path), encoding="utf-8") as handle:
        text = handle.read()
    for included in INCLUDE.findall(text):
        if not os.path.isfile(os.path.join(ROOT, included)):
            continue  # a system, public or generated header
        reached.add(included)
        reached |= included_closure(included, cache)
    cache[path] = reached
    return reached


def batch_members(build, obj, headers, cache):
    """One record per file of a batch object (a unity source of the build), each with the
    resolved headers its own includes reach; None for any other object."""
    unity_source = os.path.join(build, obj[: -len(".o")])
    if "/Unity/" not in obj or not os.path.isfile(unity_source):
        return None
    with open(unity_source, encoding="utf-8") as handle:
        included = UNITY_MEMBER.findall(handle.read())
    members = [os.path.relpath(os.path.realpath(member), ROOT) for member in included]
    resolved = set(headers)
    return [(obj, member, sorted(included_closure(member, cache) & resolved)) for member in members]


def resolved_headers(build):
    """The records of every object from Ninja's dependency records, a batch's split by file."""
    out = subprocess.check_output(["ninja", "-C", build, "-t", "deps"], text=True)
    listed = []
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            listed.append((line.split(":", 1)[0], []))
        else:
            listed[-1][1].append(line.strip())
    records = []
    cache = {}
    for obj, paths in listed:
        record = dependency_record(build, obj, paths)
        members = batch_members(build, obj, record[2], cache)
        records += members if members is not None else [record]
    return records


def dependency_failures(build, sources):
    forms = forms_of(sources)
    readers = {}
    failures = set()
    for obj, source, headers in resolved_headers(build):
        layer = obj.split("/", 1)[0]
        if layer not in LOWER:
            continue  # tests, benchmarks: above every layer
        reader = source or obj
        form = form_of_unit(source, forms) if source else None
        for header in headers:
            if not allowed(layer, header, reader):
                failures.add(f"{reader}: reads {header} from a layer above it")
            if not source or header not in forms or header == form:
                continue
            own_folder = os.path.dirname(reader) == os.path.dirname(header)
            peer = header.split("/", 1)[0] == layer
            if forms[header] and peer and not own_folder and not reader.startswith(WINDOW_GLUE):
                failures.add(f"{reader}: reads the window {header}; windows meet in the main form")
            if form:
                readers.setdefault(form, set()).add(header)
    for form, read in readers.items():
        for other in read:
            if form in readers.get(other, set()) and form < other:
                failures.add(f"{form} and {other} read each other")
    return sorted(failures)


def main():
    sources = tracked_sources()
    failures = include_string_failures(sources)
    build = sys.argv[1] if len(sys.argv) > 1 else None
    if build:
        failures += dependency_failures(build, sources)
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} place(s) break the layering", file=sys.stderr)
        return 1
    what = "every include and every header the build read" if build else "every include"
    print(f"layering: {what} keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
