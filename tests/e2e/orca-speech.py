#!/usr/bin/python3
"""Takes a short run of a two-minute test by keys while Orca runs, and checks what Orca gave the speech server to say.

orca-speech.py SPOKEN_FILE: after "Въведи" the first question is spoken; after "Следващ въпрос" the
new question and its number; after "Оцени" the percentage and the grade; and the last minute.
"""
import importlib.util
import os
import re
import sys
import time

# The accessibility-tree helpers live in atspi-tree.py, whose name is no module name: load it by path.
tree_file = importlib.util.spec_from_file_location(
    "atspi_tree", os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi-tree.py"))
tree = importlib.util.module_from_spec(tree_file)
tree_file.loader.exec_module(tree)

spoken_file = sys.argv[1]


def spoken():
    with open(spoken_file, encoding="utf-8", errors="replace") as f:
        return f.read()


def normal(text):
    return re.sub(r"\s+", " ", text).strip()


def heard_after(mark, wanted, what, seconds=8):
    """Waits until every text of `wanted` was spoken after the mark; fails naming what is missing."""
    deadline = time.time() + seconds
    while True:
        said = normal(spoken()[mark:])
        missing = [w for w in wanted if normal(w) not in said]
        if not missing:
            print("heard %s: %s" % (what, said[:160]))
            return said
        if time.time() > deadline:
            sys.exit("after %s Orca did not say %s; it said: %s" % (what, missing, said[:600]))
        time.sleep(0.3)


def keys(*names):
    """Presses keys one by one. With a screen reader listening, the toolkit holds each key until the
    reader has seen it (half a second at most), so keys are given time to arrive in order."""
    for name in names:
        tree.subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.8)


def mark():
    return len(spoken())


def question_start():
    return normal(tree.text_of(tree.by_name("Въпрос")))[:40]


name = tree.focus("Име, презиме, фамилия")
name.queryEditableText().setTextContents("Petar Petrov Ivanov")
tree.focus("Номер в клас")
keys("Down", "Down", "Down")
tree.focus("Клас")
keys("Down")
tree.focus("Въведи")
m = mark()
keys("Return")
time.sleep(1)
heard_after(m, [question_start(), "Въпрос 1 от 22"], '"Въведи"', seconds=40)
started = time.time()

tree.focus("Избор на отговор 1")
keys("space")
tree.focus("Следващ въпрос")
m = mark()
keys("Return")
time.sleep(1)
heard_after(m, [question_start(), "Въпрос 2 от 22"], '"Следващ въпрос"')

# "Оцени" gives a result from the fifth question on.
for _ in range(3):
    tree.focus("Избор на отговор 1")
    keys("space", "ctrl+Right")
tree.focus("Избор на отговор 1")
keys("space")
tree.focus("Оцени")
m = mark()
keys("Return")
time.sleep(1)
grade = normal(tree.text_of(tree.by_name("Оценка")))
percent = normal(tree.text_of(tree.by_name("Процент успеваемост")))
if not percent or not grade:
    sys.exit("the evaluation shows no result: %r %r" % (percent, grade))
heard_after(m, [percent, grade], '"Оцени"')

m = mark()
keys("ctrl+Left")
time.sleep(1)
heard_after(m, [question_start(), "Въпрос 4 от 22"], "Ctrl+Left")

# The test has two minutes: the last one is announced a minute after registration.
m = mark()
heard_after(m, ["Остава една минута"], "a minute of the two", seconds=max(5, 75 - (time.time() - started)))
