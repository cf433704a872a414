#!/usr/bin/env python3
"""Checks that no layer can include a header of a layer it must not use.

For every layer, a one-line source is compiled with the compile command of one of the layer's own
sources (from the build's compile_commands.json): including a header of a layer it must not see has to
fail because the header is not found, and including one of a layer below it has to compile, which
shows that the command itself works.

usage: check_layers.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

FEATURES = ["config", "reffiles", "quan", "epa", "reports", "store"]
# What each layer may include besides itself: the layers below it.
ALLOWED = {
    "text": set(),
    "lab": {"text"},
    "platform": {"text"},
    "screen": {"platform", "text"},
    "core": {"screen", "platform", "lab", "text"},
    "config": {"core", "screen", "platform", "lab", "text"},
    "reffiles": {"core", "screen", "platform", "lab", "text"},
    "quan": {"core", "screen", "platform", "lab", "text"},
    "epa": {"core", "screen", "platform", "lab", "text"},
    "reports": {"epa", "core", "screen", "platform", "lab", "text"},
    "paper": {"core", "screen", "platform", "lab", "text"},
    "store": {"core", "screen", "platform", "lab", "text"},
    "shell": {"config", "reffiles", "quan", "epa", "reports", "paper", "store", "core", "screen", "platform", "lab",
              "text"},
}


def main():
    build, source = sys.argv[1], sys.argv[2]
    commands = json.load(open(os.path.join(build, "compile_commands.json")))
    src = os.path.join(os.path.realpath(source), "src")
    command_of = {}
    for entry in commands:
        path = os.path.realpath(entry["file"])
        layer = os.path.relpath(path, src).split(os.sep)[0]
        if layer in ALLOWED and layer not in command_of and path.endswith(".cpp"):
            command_of[layer] = entry
    header_of = {}
    for layer in ALLOWED:
        headers = sorted(f for f in os.listdir(os.path.join(src, layer)) if f.endswith(".h"))
        header_of[layer] = f"{layer}/{headers[0]}"

    checks = []
    for layer, entry in command_of.items():
        for other in ALLOWED:
            if other != layer and other not in ALLOWED[layer]:
                checks.append((layer, other, entry))

    def compile_include(layer, other, entry):
        with tempfile.TemporaryDirectory() as tmp:
            probe = os.path.join(tmp, "probe.cpp")
            with open(probe, "w") as out:
                out.write(f'#include "{header_of[other]}"\n')
            args = entry["command"].split()
            args = [a for a in args if a != entry["file"]]
            if "-o" in args:
                i = args.index("-o")
                del args[i:i + 2]
            if "-c" in args:
                args.remove("-c")
            args += ["-fsyntax-only", probe]
            return subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)

    def wrong_way_compiles(check):
        result = compile_include(*check)
        # GCC says "No such file or directory", clang "file not found".
        not_found = "No such file or directory" in result.stderr or "file not found" in result.stderr
        return result.returncode == 0 or not not_found

    def right_way_fails(check):
        return compile_include(*check).returncode != 0

    downward = [(layer, min(ALLOWED[layer]), entry) for layer, entry in command_of.items() if ALLOWED[layer]]
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = list(pool.map(wrong_way_compiles, checks))
        sane = list(pool.map(right_way_fails, downward))
    broken = [(layer, other) for (layer, other, _), bad in zip(checks, results) if bad]
    for layer, other in broken:
        print(f"{layer}/ can include {header_of[other]}: the layers are not kept apart")
    for (layer, other, _), bad in zip(downward, sane):
        if bad:
            print(f"{layer}/ cannot include {header_of[other]} from below it: the check itself is broken")
            broken.append((layer, other))
    if len(command_of) != len(ALLOWED):
        print("layers without a compiled source:", sorted(set(ALLOWED) - set(command_of)))
        return 1
    print(f"{len(checks)} wrong-way includes checked, none found")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
