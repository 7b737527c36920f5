#!/usr/bin/env python3
"""Reads the class workbook back and checks its cell types and values against the results files.

check_results_workbook.py WORKBOOK FOLDER: FOLDER holds the results files the workbook was made from
(finished runs without written arguments, as the generator writes them).
"""
import datetime
import math
import pathlib
import sys

import openpyxl


def fail(message):
    print("workbook check failed: " + message, file=sys.stderr)
    sys.exit(1)


def read_files(folder):
    """Finished runs: name -> (work place, percent, grade, [validity per question]); started: work places."""
    finished, started = {}, []
    for path in sorted(pathlib.Path(folder).rglob("*.CSV")):
        data = path.read_bytes()
        if not data.endswith(b"\r\n"):
            continue  # the cut file, skipped by the tool
        lines = data.decode("cp1251").split("\r\n")[:-1]
        place = path.stem[len("QV_TAKE3"):]
        if lines[0].startswith("Име на теста"):
            started.append(place)
            continue
        head = lines[0].split(",")
        rows = [l.split(",") for l in lines[1:]]
        name = rows[0][3]
        if name.startswith("'"):
            name = name[1:]
        validity = [int(r[6].split("_")[0]) for r in rows]
        finished[name] = (place, int(head[1].rstrip("%")), head[3], validity)
    return finished, started


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    finished, started = read_files(sys.argv[2])
    if book.sheetnames != ["Тест", "Ученици", "Въпроси", "Аргументи"]:
        fail("sheets %s" % book.sheetnames)

    pupils = book["Ученици"]
    header = [c.value for c in pupils[1]]
    col = {h: i for i, h in enumerate(header)}
    for needed in ["Работно място", "Клас", "№ в клас", "Име", "Дата и час", "Процент", "Оценка", "Секунди",
                   "Премахвания", "Помощи", "Завършен"]:
        if needed not in col:
            fail("no column " + needed)
    rows = list(pupils.iter_rows(min_row=2))
    if len(rows) != len(finished) + len(started):
        fail("%d pupil rows for %d finished and %d started runs" % (len(rows), len(finished), len(started)))
    formulas_seen = 0
    for row in rows:
        for cell in row:
            if cell.data_type == "f":
                fail("a formula in %s" % cell.coordinate)
        complete = row[col["Завършен"]].value
        place = row[col["Работно място"]]
        if place.data_type != "s":
            fail("work place %s is not text" % place.coordinate)
        if complete == "не":
            if place.value not in started:
                fail("started run at %s" % place.value)
            continue
        name = row[col["Име"]].value
        if name not in finished:
            fail("unknown pupil %r" % name)
        want_place, want_percent, want_grade, _ = finished[name]
        if place.value != want_place:
            fail("%s: work place %r, the file says %r" % (name, place.value, want_place))
        percent = row[col["Процент"]]
        if percent.data_type != "n" or percent.value != want_percent:
            fail("%s: percent %r (%s)" % (name, percent.value, percent.data_type))
        if row[col["Оценка"]].value != want_grade:
            fail("%s: grade %r" % (name, row[col["Оценка"]].value))
        if not isinstance(row[col["Дата и час"]].value, datetime.datetime):
            fail("%s: date and time %r" % (name, row[col["Дата и час"]].value))
        if name.startswith("="):
            formulas_seen += 1
            if row[col["Име"]].data_type != "s":
                fail("a name like a formula is not text")
    if formulas_seen == 0:
        fail("no name like a formula among the pupils")

    # Difficulty of each question and KR-20, computed here from the files.
    items = book["Въпроси"]
    ih = [c.value for c in items[1]]
    n = len(finished)
    validities = [v[3] for v in finished.values()]
    k = len(validities[0])
    item_rows = list(items.iter_rows(min_row=2, values_only=True))
    if len(item_rows) != k:
        fail("%d question rows for %d questions" % (len(item_rows), k))
    pq = 0.0
    for q, row in enumerate(item_rows):
        correct = sum(1 for v in validities if v[q] == 1)
        answered = sum(1 for v in validities if v[q] != 0)
        p = correct / n
        pq += p * (1 - p)
        got = dict(zip(ih, row))
        if got["Въпрос"] != q + 1 or got["Отговорили"] != answered or got["Верни"] != correct:
            fail("question %d: %r" % (q + 1, row))
        if abs(got["Трудност p"] - p) > 1e-9:
            fail("question %d: difficulty %r, expected %r" % (q + 1, got["Трудност p"], p))
    scores = [sum(1 for x in v if x == 1) for v in validities]
    mean = sum(scores) / n
    variance = sum((s - mean) ** 2 for s in scores) / n
    kr20 = k / (k - 1) * (1 - pq / variance)
    figures = {r[0]: r[1] for r in book["Тест"].iter_rows(min_row=2, values_only=True)}
    if abs(figures["Надеждност KR-20 (алфа на Кронбах)"] - kr20) > 1e-9:
        fail("KR-20 %r, expected %r" % (figures["Надеждност KR-20 (алфа на Кронбах)"], kr20))
    percents = sorted(v[1] for v in finished.values())
    if abs(figures["Среден процент"] - sum(percents) / n) > 1e-9:
        fail("mean percent %r" % figures["Среден процент"])
    print("workbook: %d pupils, %d questions, KR-20 %.4f" % (n, k, kr20))


main()
