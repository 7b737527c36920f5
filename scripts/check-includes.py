#!/usr/bin/env python3
"""Checks that the includes of the program's sources point one way.

A unit is a header with its source file (same path, without the extension). The check fails when
units include each other in a loop, or when the folders of src/ do (a folder includes another when
one of its units does). It prints the folders floor by floor: every folder includes only folders on
lower floors. Usage: check-includes.py [SRC_FOLDER]"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path: str) -> str:
    return re.sub(r"\.(h|cpp|h\.in)$", "", path)


def folder_of(unit: str) -> str:
    return unit.rsplit("/", 1)[0] if "/" in unit else "."


units: dict[str, set[str]] = {}
known = {str(p.relative_to(root)) for p in root.rglob("*") if p.suffix in (".h", ".cpp", ".in")}
for p in sorted(root.rglob("*")):
    if p.suffix not in (".h", ".cpp", ".in"):
        continue
    rel = str(p.relative_to(root))
    u = unit_of(rel)
    deps = units.setdefault(u, set())
    for target in include.findall(p.read_text(encoding="utf-8")):
        # Generated headers (model/Version.h from Version.h.in) count as their template's unit.
        if target in known or target + ".in" in known:
            t = unit_of(target)
            if t != u:
                deps.add(t)


def find_cycle(graph: dict[str, set[str]]):
    state: dict[str, int] = {}
    stack: list[str] = []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(graph):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


folders: dict[str, set[str]] = {}
for u, deps in units.items():
    f = folder_of(u)
    folders.setdefault(f, set())
    for d in deps:
        if folder_of(d) != f:
            folders[f].add(folder_of(d))

failed = False
cycle = find_cycle(units)
if cycle:
    print("include loop between files: " + " -> ".join(cycle))
    failed = True
cycle = find_cycle(folders)
if cycle:
    print("include loop between folders: " + " -> ".join(cycle))
    failed = True
if failed:
    sys.exit(1)

floor: dict[str, int] = {}


def level(f):
    if f not in floor:
        floor[f] = 1 + max((level(d) for d in folders[f]), default=-1)
    return floor[f]


for f in folders:
    level(f)
for n in range(max(floor.values()) + 1):
    print(f"floor {n}: " + "  ".join(sorted(f for f in floor if floor[f] == n)))
print(f"{len(units)} units in {len(folders)} folders, no include loop")
