#!/usr/bin/env python3
"""Checks that the map of the code, the docs and the tree agree.

Every path written in backticks in the README and in the pages of docs/ exists, and every folder of
src/ and tools/ that holds code is named in docs/ARCHITECTURE.md and in the README's layout list (the
section "How the code is laid out"). A path is taken from the repository's root or, for the
architecture note's short forms (`model/Test_Nach.h`), from src/; `ui/widgets/TextFit` names the pair
TextFit.h and TextFit.cpp. Every link and picture of the README and of the pages leads to a file that
exists (and to a heading of it where it names one), and every page of docs/ is linked from the README,
so that none is left where no reader finds it. Usage: check-map.py [REPOSITORY]"""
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
    return any((base / (word + end)).exists() for base in (root, root / "src") for end in ("", ".h", ".cpp"))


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


link = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def anchor(heading: str) -> str:
    """The anchor a Markdown viewer gives a heading: lower case, no punctuation, a hyphen for each space."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def anchors(page: pathlib.Path) -> set[str]:
    text = re.sub(r"^```.*?^```", "", page.read_text(encoding="utf-8"), flags=re.S | re.M)
    return {anchor(h) for h in re.findall(r"^#+ (.+)$", text, re.M)}


def link_faults(page: pathlib.Path) -> tuple[list[str], set[pathlib.Path]]:
    """What is wrong with the links of `page`, and the files they lead to (a web address is not followed)."""
    faults, targets = [], set()
    name = page.relative_to(root).as_posix()
    text = re.sub(r"^```.*?^```", "", page.read_text(encoding="utf-8"), flags=re.S | re.M)
    for target in link.findall(text):
        if re.match(r"[a-z]+:", target):
            continue
        where, _, heading = target.partition("#")
        file = (page.parent / where).resolve() if where else page.resolve()
        if not file.exists():
            faults.append(f"{name} links to `{target}`, which does not exist: correct the link or add the file")
            continue
        targets.add(file)
        if heading and file.suffix == ".md" and heading not in anchors(file):
            faults.append(f"{name} links to `{target}`, but {file.name} has no heading with that anchor")
    return faults, targets


def named(folder: str, words: set[str]) -> bool:
    short = folder[len("src/"):] if folder.startswith("src/") else None
    return any(w.rstrip("/") + "/" in (folder, short) for w in words)


architecture = (root / "docs/ARCHITECTURE.md").read_text(encoding="utf-8")
readme_text = (root / "README.md").read_text(encoding="utf-8")
readme = layout_list(readme_text)
documents = {"docs/ARCHITECTURE.md": paths(architecture), "README.md": paths(readme)}
pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
faults = []
if not readme:
    faults.append(f'README.md has no section "{LAYOUT}"')
written = {p.relative_to(root).as_posix(): paths(p.read_text(encoding="utf-8")) for p in pages}
for name, words in written.items():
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
readme_targets = set()
for page in pages:
    page_faults, targets = link_faults(page)
    faults += page_faults
    if page.name == "README.md":
        readme_targets = targets
for page in pages[1:]:
    if page.resolve() not in readme_targets:
        faults.append(f"{page.relative_to(root).as_posix()} is linked from nowhere in README.md: add it to "
                      f'"Where to go next"')
for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
total = sum(len(w) for w in written.values())
print(f"{len(code_folders())} code folders named in the map and the layout list, {len(pages) - 1} pages of "
      f"docs/ linked from the README, {total} paths named, all present")
