#!/usr/bin/python3
"""Takes a short run of a three-minute test by keys while Orca runs, and checks what Orca gave the speech server to say.

orca-speech.py SPOKEN_FILE: after "Въведи" the first question is spoken; Ctrl on it makes no selection
that is read out; an answer struck out with "?" is named as removed; after "Следващ въпрос" the new
question and its number; after "Оцени" the percentage and the grade, and the chosen answer is found;
a Help text is read; the colour dialog's controls are named and the focus comes back when it closes;
and the last minute.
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


def not_heard_after(mark, unwanted, what, seconds=2):
    """Waits, then fails if a text of `unwanted` was spoken after the mark."""
    time.sleep(seconds)
    said = normal(spoken()[mark:])
    heard = [u for u in unwanted if u in said]
    if heard:
        sys.exit("after %s Orca said %s: %s" % (what, heard, said[:600]))
    print("not heard after %s: %s (it said: %s)" % (what, unwanted, said[:160]))


def text_named_ending(suffix):
    """The text box whose name ends with the suffix; fails when there is none."""
    for node in tree.walk(tree.application(), []):
        if node.name.endswith(suffix) and node.getRole() == tree.pyatspi.ROLE_TEXT:
            return node.name
    sys.exit("no text box's name ends with " + suffix)


def menu_bar_to(item):
    """Alt, then Right until Orca names the menu-bar item. An Alt that the toolkit took for part of a
    chord (it holds keys while the reader looks at them) opens nothing: it is pressed again."""
    time.sleep(1)  # what was being read settles first
    for _ in range(3):
        m = mark()
        keys("alt")
        deadline = time.time() + 5
        while "Изход" not in normal(spoken()[m:]) and time.time() < deadline:
            time.sleep(0.3)
        if "Изход" in normal(spoken()[m:]):
            break
    else:
        sys.exit("Alt did not open the menu bar; Orca said: " + normal(spoken()[m:])[:300])
    for _ in range(4):
        if normal(item) in normal(spoken()[m:]):
            return
        keys("Right")
    heard_after(m, [item], "the menu bar")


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
registered = m

# Ctrl, which silences the reader, on the question: the copy guard makes no selection of the caret.
tree.focus("Въпрос")
m = mark()
keys("ctrl")
not_heard_after(m, ["selected"], "Ctrl on the question")

tree.focus("Избор на отговор 1")
keys("space")
# "?" strikes out a wrong answer (its question has "Не" as the default; "Да" is a Tab away): the
# answer says it is removed.
tree.focus("Махане на грешен отговор")
m = mark()
keys("Return")
heard_after(m, ["Желаете ли подобна помощ", "Не push button"], 'the question of "?"')
m = mark()
keys("Tab")
heard_after(m, ["Да push button"], 'Tab in the question of "?"')
keys("Return")
removed = text_named_ending(", махнат")
m = mark()
tree.focus(removed)
heard_after(m, [removed], "the struck-out answer")

tree.focus("Следващ въпрос")
m = mark()
keys("Return")
time.sleep(1)
heard_after(m, [question_start(), "Въпрос 2 от 22"], '"Следващ въпрос"')

# The question number is a read-only field.
m = mark()
tree.focus("Номер на въпроса")
heard_after(m, ["Номер на въпроса read only", "2/2/22"], "the question number")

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

# The markers are locked now; the answer box says which answer was chosen.
m = mark()
tree.focus("Отговор 1, избран")
heard_after(m, ["Отговор 1, избран"], "the chosen answer after \"Оцени\"")

m = mark()
keys("ctrl+Left")
time.sleep(1)
heard_after(m, [question_start(), "Въпрос 4 от 22"], "Ctrl+Left")

# A Help text: the second item of "Помощ" describes the regime; it is read out, and the focus goes to
# its box.
menu_bar_to("Помощ")
keys("Down", "Down")
m = mark()
keys("Return")
heard_after(m, ["Режимът на теста в момента е"], "a Help text")
if not tree.by_name("Помощ, обяснения и аргументи").getState().contains(tree.pyatspi.STATE_FOCUSED):
    sys.exit("the help box did not take the focus")

# The colour dialog: its first slider is named; Escape closes it and the focus is where it was.
menu_bar_to("Цвят/шрифт")
m = mark()
keys("Return")
heard_after(m, ["Червена съставка"], "the colour dialog")
keys("Tab")
heard_after(m, ["Зелена съставка"], "Tab in the colour dialog")
m = mark()
keys("Escape")
heard_after(m, ["Помощ, обяснения и аргументи"], "the colour dialog closing")

# The test has three minutes: the last one is announced two minutes after registration, when the steps
# above are done, so that no announcement cuts into the menus (everything said since registration
# counts).
heard_after(registered, ["Остава една минута"], "two minutes of the three",
            seconds=max(5, 135 - (time.time() - started)))
