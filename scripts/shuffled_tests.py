#!/usr/bin/env python3
"""Runs every test program of a build once as one process, its tests in shuffled order.

ctest gives each test a process of its own, which hides state that one test leaves behind for
the next (a setting, a loaded library, a seam, the program state). Here every test program runs
all its tests in one process, in an order drawn from a seed, the programs side by side. The run
is in the users' locale, ja_JP.UTF-8, where the font database names the installed faces in
Japanese, while ctest runs in the machine's. The seed is printed, so a failure can be replayed:

    python3 scripts/shuffled_tests.py BUILD_DIR [--jobs N] [--seed S] [--repeat R] [--locale L]

or one program by hand:

    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 BUILD_DIR/tests/tests_shell --gtest_shuffle \\
        --gtest_random_seed=S

The programs set up their own temporary HOME and XDG folders and printers (tests/support), as
they do under ctest; the environment ctest adds is added here.
"""

import argparse
import locale
import os
import random
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

# Far above the longest program's run on a loaded two-core machine; only a hang reaches it.
PROGRAM_TIME_LIMIT_S = 1800
# The lines of a failed program's output shown: its failures are listed at the end.
SHOWN_TAIL_LINES = 120
# What the offscreen platform says of every window a test shows; it hides the failures.
PLATFORM_NOISE = "This plugin does not support"
# The locale the program's users run it in.
USERS_LOCALE = "ja_JP.UTF-8"


def locale_installed(name: str) -> bool:
    previous = locale.setlocale(locale.LC_ALL)
    try:
        locale.setlocale(locale.LC_ALL, name)
        return True
    except locale.Error:
        return False
    finally:
        locale.setlocale(locale.LC_ALL, previous)


def in_locale(environment: dict, name: str) -> dict:
    """The environment with every locale setting the test programs read set to the locale."""
    changed = {key: value for key, value in environment.items()
               if key not in ("LANGUAGE", "LC_CTYPE", "FC_LANG")}
    changed.update(LANG=name, LC_ALL=name)
    return changed


def test_programs(build_dir: Path) -> list[Path]:
    folder = build_dir / "tests"
    programs = [p for p in folder.glob("tests_*") if p.is_file() and os.access(p, os.X_OK)]
    # The largest first (as a rule the longest to run), so that the side-by-side run ends soonest.
    return sorted(programs, key=lambda p: p.stat().st_size, reverse=True)


def run_program(program: Path, seed: int, repeat: int, environment: dict) -> tuple[int, str, float]:
    command = [str(program), "--gtest_shuffle", f"--gtest_random_seed={seed}",
               f"--gtest_repeat={repeat}", "--gtest_brief=1"]
    started = time.monotonic()
    with tempfile.TemporaryFile(mode="w+", errors="replace") as output:
        try:
            code = subprocess.run(command, stdout=output, stderr=subprocess.STDOUT,
                                  cwd=program.parent, env=environment,
                                  timeout=PROGRAM_TIME_LIMIT_S).returncode
        except subprocess.TimeoutExpired:
            code = -1
            output.write(f"\n{program.name} did not end within {PROGRAM_TIME_LIMIT_S} s\n")
        output.seek(0)
        return code, output.read(), time.monotonic() - started


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--seed", type=int, default=None,
                        help="the order's seed (1-99999); a fresh one when not given")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--locale", default=USERS_LOCALE,
                        help=f"the locale the programs run in (default {USERS_LOCALE})")
    arguments = parser.parse_args()

    build_dir = arguments.build_dir.resolve()
    programs = test_programs(build_dir)
    if not programs:
        print(f"no test programs in {build_dir / 'tests'}", file=sys.stderr)
        return 1
    seed = arguments.seed if arguments.seed is not None else random.randint(1, 99999)
    if not locale_installed(arguments.locale):
        print(f"the locale {arguments.locale} is not installed (scripts/dev.sh test makes it)",
              file=sys.stderr)
        return 1
    environment = in_locale(dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                 ZELMOT_BIN_DIR=str(build_dir / "bin")), arguments.locale)
    print(f"Shuffled run of {len(programs)} test programs, one process each, under"
          f" {arguments.locale}, seed {seed} (replay: python3 {sys.argv[0]}"
          f" {arguments.build_dir} --seed {seed} --locale {arguments.locale})", flush=True)

    failed = []
    with ThreadPoolExecutor(max_workers=max(1, arguments.jobs)) as pool:
        runs = {pool.submit(run_program, program, seed, arguments.repeat, environment): program
                for program in programs}
        for run in as_completed(runs):
            program = runs[run]
            code, output, seconds = run.result()
            verdict = "passed" if code == 0 else f"FAILED (exit {code})"
            print(f"  {program.name}: {verdict} in {seconds:.0f} s", flush=True)
            if code != 0:
                failed.append(program.name)
                lines = [line for line in output.splitlines() if PLATFORM_NOISE not in line]
                print("\n".join(lines[-SHOWN_TAIL_LINES:]), flush=True)
                print(f"  replay: LANG={arguments.locale} LC_ALL={arguments.locale} {program}"
                      f" --gtest_shuffle --gtest_random_seed={seed}"
                      f" --gtest_repeat={arguments.repeat}", flush=True)
    if failed:
        print(f"Shuffled run failed with seed {seed}: {', '.join(failed)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
