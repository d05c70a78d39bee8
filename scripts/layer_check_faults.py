#!/usr/bin/env python3
"""Shows that the layering is enforced. In a scratch copy of the tree it writes, one at a time,
includes that break the layers and expects each to fail: at compile time where the include
folders of the unit's library do not hold the header, or at the layer check of
`scripts/dev.sh test` where the header was still found (a relative path, or a header of the
unit's own layer that a rule forbids). Only the units concerned are compiled, with the commands
of a configured build, and their dependency files are judged as the check judges the build's
dependency records. A folder compiled in batches gives the check one record for a batch of
files; the form fault is also tried in such a batch, where it must still name its own file.
Exits 0 when every fault was caught and the untouched copy passes."""
import contextlib
import importlib.util
import io
import json
import os
import shlex
import subprocess
import sys
import tempfile

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

COMMON_UNIT = "common/data/open_book.cpp"
FORM_UNIT = "shell/maintenance/batch_change.cpp"
OUTSIDE_UNIT = "outside/pixmend/main.cpp"
# (unit, include written into it, where it must fail, what the failure names, the fault)
FAULTS = [
    (COMMON_UNIT, "shell/windowlinks/window_links.h", "compile", "window_links.h",
     "common/ including a shell/ header"),
    (COMMON_UNIT, "../../shell/windowlinks/window_links.h", "check",
     "reads shell/windowlinks/window_links.h from a layer above it",
     "common/ including a shell/ header by a relative path"),
    (FORM_UNIT, "shell/addresslist/address_list.h", "check",
     "reads the window shell/addresslist/address_list.h",
     "a form including another form's header"),
    (OUTSIDE_UNIT, "common/codecs/aes.h", "compile", "aes.h",
     "an outside/ program other than the administrator tool including common/codecs/"),
    (OUTSIDE_UNIT, "../../common/codecs/aes.h", "check",
     "reads common/codecs/aes.h from a layer above it",
     "an outside/ program other than the administrator tool including common/codecs/ by a "
     "relative path"),
]


# The form fault once more with the common and form units compiled as one batch of the shell
# library: the batch's record must still be judged file by file.
BATCH_OBJECT = "shell/CMakeFiles/shell_core.dir/Unity/unity_0_cxx.cxx.o"
BATCH_UNITS = [COMMON_UNIT, FORM_UNIT]
BATCH_FAULT = FAULTS[2]


def copy_tree(scratch):
    """The files of the tree as they are now, in a repository of their own (the check lists
    our files with git)."""
    listed = subprocess.check_output(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        cwd=SOURCE_ROOT)
    archive = subprocess.run(["tar", "--null", "-T", "-", "-cf", "-"], input=listed,
                             cwd=SOURCE_ROOT, stdout=subprocess.PIPE, check=True).stdout
    subprocess.run(["tar", "-xf", "-", "-C", scratch], input=archive, check=True)
    subprocess.run(["git", "init", "-q"], cwd=scratch, check=True)
    subprocess.run(["git", "add", "-A"], cwd=scratch, check=True)


def compile_commands(scratch, build):
    subprocess.run(["cmake", "-S", scratch, "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Debug", "-DZELMOT_WARNINGS_AS_ERRORS=ON",
                    "-DZELMOT_UNITY_BUILD=OFF"],
                   stdout=subprocess.DEVNULL, check=True)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as handle:
        entries = json.load(handle)
    return {os.path.relpath(entry["file"], scratch): entry for entry in entries}


def load_check(scratch):
    spec = importlib.util.spec_from_file_location(
        "check_layers", os.path.join(scratch, "scripts", "check_layers.py"))
    check = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(check)
    return check


def without_outputs(words):
    """The compile command without its object and dependency file, and the object's name."""
    kept = []
    obj = None
    skip = None
    for word in words:
        if skip:
            if skip == "-o":
                obj = word
            skip = None
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = word
        elif word not in ("-MD", "-MMD"):
            kept.append(word)
    return kept, obj


class Units:
    """Compiles units with their build commands, reading only, and keeps the files each read."""

    def __init__(self, build, entries, units):
        self.build = build
        self.entries = {unit: entries[unit] for unit in units}
        self.read = {}

    def compile(self):
        """The compiler's messages when a unit does not compile, else None."""
        self.read = {}
        self.read_by_unit = {}
        for unit, entry in self.entries.items():
            depfile = os.path.join(self.build, os.path.basename(unit) + ".deps")
            words, obj = without_outputs(shlex.split(entry["command"]))
            words += ["-fsyntax-only", "-MD", "-MF", depfile, "-MT", obj]
            done = subprocess.run(words, cwd=entry["directory"], capture_output=True,
                                  text=True)
            if done.returncode != 0:
                return done.stderr
            with open(depfile, encoding="utf-8") as handle:
                listed = handle.read().replace("\\\n", " ").split(":", 1)[1].split()
            self.read[obj] = [
                os.path.relpath(os.path.join(entry["directory"], path), self.build)
                for path in listed]
            self.read_by_unit[unit] = self.read[obj]
        return None


def batch_records(check, scratch, build, units):
    """The records the check makes of BATCH_UNITS compiled as one batch: a unity source that
    includes them, and one dependency record listing what all of them read."""
    unity = os.path.join(build, BATCH_OBJECT[: -len(".o")])
    os.makedirs(os.path.dirname(unity), exist_ok=True)
    with open(unity, "w", encoding="utf-8") as handle:
        for unit in BATCH_UNITS:
            handle.write(f'#include "{os.path.join(scratch, unit)}"\n')
    paths = [os.path.relpath(unity, build)]
    for unit in BATCH_UNITS:
        paths += [path for path in units.read_by_unit[unit] if path not in paths]
    record = check.dependency_record(build, BATCH_OBJECT, paths)
    return check.batch_members(build, BATCH_OBJECT, record[2], {})


def run_check(check, build, units, records=None):
    """The check's verdict and output on the units' dependency files (or on the given records),
    as dev.sh runs it."""
    check.resolved_headers = lambda _build: records() if records else [
        check.dependency_record(build, obj, paths) for obj, paths in units.read.items()]
    saved = sys.argv
    sys.argv = ["check_layers.py", build]
    out = io.StringIO()
    try:
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = check.main()
    finally:
        sys.argv = saved
    return code, out.getvalue()


def try_fault(scratch, check, build, units, fault, batched=False):
    unit, include, expected, pattern, what = fault
    records = (lambda: batch_records(check, scratch, build, units)) if batched else None
    path = os.path.join(scratch, unit)
    with open(path, encoding="utf-8") as handle:
        original = handle.read()
    with open(path, "a", encoding="utf-8") as handle:
        handle.write(f'#include "{include}"\n')
    try:
        messages = units.compile()
        if messages is not None:
            if expected == "compile" and pattern in messages:
                return True, f"caught: {what} (does not compile)"
            return False, f"NOT CAUGHT: {what} (compile failed otherwise)\n{messages}"
        if expected == "compile":
            return False, f"NOT CAUGHT: {what} (it compiled)"
        code, out = run_check(check, build, units, records)
        found = [line for line in out.splitlines() if line.startswith(unit) and pattern in line]
        if code != 0 and found:
            return True, f"caught: {what}: {found[0]}"
        return False, f"NOT CAUGHT: {what} (the check said)\n{out}"
    finally:
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(original)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        copy_tree(scratch)
        build = os.path.join(scratch, "build")
        entries = compile_commands(scratch, build)
        check = load_check(scratch)
        units = Units(build, entries, [COMMON_UNIT, FORM_UNIT, OUTSIDE_UNIT])
        messages = units.compile()
        if messages is not None:
            print(f"the untouched copy does not compile\n{messages}", file=sys.stderr)
            return 1
        code, out = run_check(check, build, units)
        if code != 0:
            print(f"the untouched copy fails the layer check\n{out}", file=sys.stderr)
            return 1
        failed = 0
        tries = [(fault, False) for fault in FAULTS] + [(BATCH_FAULT, True)]
        for fault, batched in tries:
            caught, report = try_fault(scratch, check, build, units, fault, batched)
            if batched:
                report += " (in a batch)"
            print(report, file=sys.stdout if caught else sys.stderr)
            failed += not caught
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
