#!/usr/bin/python3
"""Reads the running program's window through the accessibility bus, as a screen reader does.

atspi-tree.py names          the question, answers and buttons are listed by their Bulgarian names
atspi-tree.py register       fills in the registration by keys, each control reached by its name
atspi-tree.py next           chooses answer 1 and moves on by keys; the new question is readable, and
                             its change, the counter's and the clock's were announced
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def application():
    for _ in range(50):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "izpit":
                return app
        time.sleep(0.2)
    sys.exit("the program is not on the accessibility bus")


def walk(node, found):
    try:
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:  # a node that went away while it was read
        pass
    return found


def by_name(name):
    for node in walk(application(), []):
        if node.name == name:
            return node
    sys.exit("no control named " + name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def keys(*args):
    subprocess.run(["xdotool", "key", "--delay", "60", *args], check=True)
    time.sleep(0.4)


def focus(name):
    node = by_name(name)
    node.queryComponent().grabFocus()
    time.sleep(0.4)
    if not node.getState().contains(pyatspi.STATE_FOCUSED):
        sys.exit(name + " did not take the focus")
    return node


def names():
    nodes = walk(application(), [])
    present = {n.name for n in nodes}
    wanted = ["Въпрос", "Отговор 1", "Отговор 2", "Отговор 3", "Отговор 4", "Въведи", "Оцени", "Обясни",
              "Предходен въпрос", "Следващ въпрос", "Име, презиме, фамилия", "Номер в клас", "Клас"]
    missing = [w for w in wanted if w not in present]
    if missing:
        sys.exit("missing from the tree: " + ", ".join(missing))
    question = by_name("Въпрос")
    if question.getRole() != pyatspi.ROLE_TEXT or "Тук се изписва текстът" not in text_of(question):
        sys.exit("the question box is not readable text")
    print("tree: %d nodes, all names present" % len(nodes))


def register():
    focus("Име, презиме, фамилия")
    subprocess.run(["xdotool", "type", "--delay", "40", "Petar Petrov Ivanov"], check=True)
    focus("Номер в клас")
    keys("Down", "Down", "Down")
    focus("Клас")
    keys("Down")
    focus("Въведи")
    keys("Return")
    counter = by_name("Номер на въпроса")
    if not text_of(counter).startswith("№1/"):
        sys.exit("not registered: the counter reads " + text_of(counter))
    print("registered: " + text_of(counter))


def next_question():
    question = by_name("Въпрос")
    before = text_of(question)
    heard = []

    def listener(event):
        name = event.source.name if event.source is not None else ""
        if name in ("Въпрос", "Номер на въпроса") or name.startswith("Време"):
            heard.append((event.type, name))

    pyatspi.Registry.registerEventListener(listener, "object:text-changed", "object:property-change")
    loop = GLib.MainLoop()

    def act():
        focus("Избор на отговор 1")
        keys("space")
        focus("Следващ въпрос")
        keys("Return")
        GLib.timeout_add(1500, loop.quit)
        return False

    GLib.timeout_add(200, act)
    loop.run()
    pyatspi.Registry.deregisterEventListener(listener, "object:text-changed", "object:property-change")
    after = text_of(by_name("Въпрос"))
    counter = text_of(by_name("Номер на въпроса"))
    if not counter.startswith("№2/"):
        sys.exit("did not move on: the counter reads " + counter)
    if after == before or not after.strip():
        sys.exit("the question text did not change: " + after)
    for wanted in ("Въпрос", "Номер на въпроса", "Време"):
        if not any(name.startswith(wanted) for _, name in heard):
            sys.exit("no change of %s was announced: %s" % (wanted, heard))
    print("question 2 reads: " + after.strip()[:60])


if __name__ == "__main__":
    {"names": names, "register": register, "next": next_question}[sys.argv[1]]()
