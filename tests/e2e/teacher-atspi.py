#!/usr/bin/python3
"""Reads the teacher's window through the accessibility bus, as a screen reader does: every page tab
is there with its Bulgarian name, and on every page each control (buttons, boxes, fields, lists) has a
name in Bulgarian. With a folder argument, each page is kept as a screenshot of the window there.

teacher-atspi.py [SCREENSHOT_FOLDER]"""
import os
import re
import subprocess
import sys
import time

import pyatspi

PAGES = ["Тест", "Въпроси", "Преглед", "Режим", "Към учениците", "Резултати"]
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_SCROLL_PANE,
}
CYRILLIC = re.compile("[А-Яа-я]")


def application():
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "izpit-teacher":
                return app
        time.sleep(0.2)
    sys.exit("the teacher's window is not on the accessibility bus")


def walk(node, found, showing_only=True):
    try:
        if showing_only and node.getRole() != pyatspi.ROLE_APPLICATION and \
                not node.getState().contains(pyatspi.STATE_SHOWING) and node.getRole() != pyatspi.ROLE_MENU_ITEM:
            return found
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found, showing_only)
    except Exception:  # a node that went away while it was read
        pass
    return found


def tab_list():
    for node in walk(application(), []):
        if node.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
            return node
    sys.exit("no page tab list")


def window_id():
    """The teacher's window, found by its name as every check finds windows (scripts/xvfb-lib.sh)."""
    lib = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "xvfb-lib.sh")
    out = subprocess.run(["bash", "-c", '. "$0" && windows_named "$1"', lib, "^Изпит — учител"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def main():
    shots = sys.argv[1] if len(sys.argv) > 1 else ""
    tabs = tab_list()
    pages = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)]
    pages = [p for p in pages if p.getRole() == pyatspi.ROLE_PAGE_TAB]  # not the tab bar's scroll buttons
    names = [p.name for p in pages]
    if names[:len(PAGES)] != PAGES:
        sys.exit("the pages are %s, not %s first" % (names, PAGES))
    checked = 0
    for index, page in enumerate(names):
        # A page is chosen as a pointer chooses it: a click on the middle of its tab.
        x, y, w, h = pages[index].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
        time.sleep(0.8)
        unnamed = []
        for node in walk(application(), []):
            if node.getRole() not in CONTROLS:
                continue
            checked += 1
            if not CYRILLIC.search(node.name or ""):
                unnamed.append("%s %r" % (node.getRoleName(), node.name))
        if unnamed:
            sys.exit("on the page %s without a Bulgarian name: %s" % (page, "; ".join(unnamed)))
        print("page %s: every control named" % page)
        win = window_id()
        if shots and win:
            subprocess.run(["import", "-window", win, "%s/teacher-page-%d.png" % (shots, index + 1)], check=False)
    print("%d controls read on %d pages" % (checked, len(names)))


main()
