#!/usr/bin/env python3
"""Checks that the includes of the program's sources point one way.

A unit is a header with its source file (same path, without the extension). The check fails when
units include each other in a loop, or when the folders of src/ do (a folder includes another when
one of its units does). It prints the folders floor by floor: every folder includes only folders on
lower floors.

Every folder also belongs to one of the core's libraries (LIBRARIES, the table src/CMakeLists.txt
builds), and includes only folders of its own library or of the libraries it is built over. The
linker holds the same line for calls (each library's link check); this check names the include.
Usage: check-includes.py [SRC_FOLDER]"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path: str) -> str:
    return re.sub(r"\.(h|cpp|h\.in)$", "", path)


def folder_of(unit: str) -> str:
    return unit.rsplit("/", 1)[0] if "/" in unit else "."


# Library: (its folders, the libraries directly below it), bottom to top. A new folder goes into the
# library of its floor here and in src/CMakeLists.txt, and into the floors table of docs/ARCHITECTURE.md.
LIBRARIES = {
    "izpit_base": (["common", "platform", "platform/linux", "platform/windows"], []),
    "izpit_shared_widgets": (["widgets"], ["izpit_base"]),
    "izpit_bundle": (["content"], ["izpit_base"]),
    "izpit_model": (["model", "testsource"], ["izpit_bundle"]),
    "izpit_behaviour": (["messages", "answers", "ui", "config", "presentation", "scoring", "startup"], ["izpit_model"]),
    "izpit_results": (["results"], ["izpit_behaviour"]),
    "izpit_run": (["run", "timing"], ["izpit_results"]),
    "izpit_analysis": (["analysis"], ["izpit_results"]),
    "izpit_commands": (["commands"], ["izpit_analysis"]),
    "izpit_events": (["events"], ["izpit_run"]),
    "izpit_widgets": (["ui/widgets"], ["izpit_events", "izpit_shared_widgets"]),
    "izpit_teacher": (["teacher"], ["izpit_commands"]),
    "izpit_teacher_widgets": (["teacher/widgets"], ["izpit_teacher", "izpit_shared_widgets"]),
}
library_of = {f: lib for lib, (fs, _) in LIBRARIES.items() for f in fs}


def over(lib: str) -> set[str]:
    """The library and every library it is built over."""
    seen = {lib}
    for below in LIBRARIES[lib][1]:
        seen |= over(below)
    return seen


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
for f in sorted(folders):
    if f not in library_of:
        print(f"src/{f}/ belongs to no library: add \"{f}\" to a library of LIBRARIES in scripts/check-includes.py "
              "and of src/CMakeLists.txt (the library of its floor), and a row for it to the floors table of "
              "docs/ARCHITECTURE.md")
        failed = True
for u, deps in sorted(units.items()):
    f = folder_of(u)
    if f not in library_of:
        continue
    for d in sorted(deps):
        g = folder_of(d)
        if g in library_of and library_of[g] not in over(library_of[f]):
            print(f"{u} includes {d}: {library_of[f]} (src/{f}/) is not built over {library_of[g]} (src/{g}/)")
            failed = True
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
for lib, (fs, below) in LIBRARIES.items():
    present = [f for f in fs if f in folders]
    if present:
        print(f"{lib} over {', '.join(below) or 'Qt'}: " + "  ".join(present))
print(f"{len(units)} units in {len(folders)} folders, no include loop, each library includes only those below it")
