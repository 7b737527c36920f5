#!/usr/bin/env python3
"""Checks that the map of the code and the tree agree.

Every path written in backticks in docs/ARCHITECTURE.md and in the README's layout list (the section
"How the code is laid out") exists, and every folder of src/ and tools/ that holds code is named in
both. A path is taken from the repository's root or, for the architecture note's short forms
(`model/Test_Nach.h`), from src/. Usage: check-map.py [REPOSITORY]"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
LAYOUT = "## How the code is laid out"
tick = re.compile(r"`([^`\n]+)`")


def layout_list(readme: str) -> str:
    start = readme.find(LAYOUT)
    if start < 0:
        return ""
    end = readme.find("\n## ", start + len(LAYOUT))
    return readme[start:end if end >= 0 else len(readme)]


def paths(text: str) -> set[str]:
    """The backticked words that look like paths of the repository: a slash, no spaces or patterns."""
    found = set()
    for word in tick.findall(text):
        if "/" not in word or re.search(r"[\s<>*…{}$:]", word) or word.startswith(("build/", "/", "-")):
            continue
        found.add(word)
    return found


def exists(word: str) -> bool:
    return (root / word).exists() or (root / "src" / word).exists()


def is_repository_path(word: str) -> bool:
    """A word whose first part is a top-level entry or a folder of src/ (so not a drive's TEST/...)."""
    first = word.split("/", 1)[0]
    return (root / first).exists() or (root / "src" / first).is_dir()


def code_folders() -> list[str]:
    folders = set()
    for top in ("src", "tools"):
        for p in (root / top).rglob("*"):
            if p.is_file() and (p.suffix in (".h", ".cpp", ".in") or p.name == "CMakeLists.txt"):
                if p.parent != root / top:
                    folders.add(p.parent.relative_to(root).as_posix() + "/")
    return sorted(folders)


def named(folder: str, words: set[str]) -> bool:
    short = folder[len("src/"):] if folder.startswith("src/") else None
    return any(w.rstrip("/") + "/" in (folder, short) for w in words)


architecture = (root / "docs/ARCHITECTURE.md").read_text(encoding="utf-8")
readme = layout_list((root / "README.md").read_text(encoding="utf-8"))
documents = {"docs/ARCHITECTURE.md": paths(architecture), "README.md": paths(readme)}
faults = []
if not readme:
    faults.append(f'README.md has no section "{LAYOUT}"')
for name, words in documents.items():
    for word in sorted(words):
        if is_repository_path(word) and not exists(word):
            faults.append(f"{name} names `{word}`, which does not exist: correct the path or drop it")
for folder in code_folders():
    if not named(folder, documents["docs/ARCHITECTURE.md"]):
        where = ("to the floors table (| floor | `%s` | what it holds |) and to scripts/check-includes.py's "
                 "LIBRARIES" % folder) if folder.startswith("src/") else "to the paragraph on what is outside src/"
        faults.append(f"docs/ARCHITECTURE.md does not name `{folder}`: add it {where}")
    if not named(folder, documents["README.md"]):
        faults.append(f'README.md\'s layout list does not name `{folder}`: add "`{folder}` what it holds" '
                      f'to a line of "{LAYOUT}"')
for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
total = sum(len(w) for w in documents.values())
print(f"{len(code_folders())} code folders named in both, {total} paths named, all present")
