#!/usr/bin/env python3
"""Generate a large test content for the start-up benchmark (not shipped).

Writes a content folder of QUESTIONS questions (default 40, the most a bundle
holds) made from the shipped test: question q takes the texts, answers, key
and explanation of shipped question (q - 1) % 22 + 1. Every question that can
have a picture kind (1..34) shows a question picture and an explanation
picture, and both picture stores hold a picture for every question 1..40:
the most pictures the bundle allows. The pictures are copies of the shipped
ones, each under its own file name.

Usage: python3 scripts/make-bench-content.py OUTPUT_FOLDER [QUESTIONS]
Then: scripts/bench-start.sh -c OUTPUT_FOLDER
"""

import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(HERE, os.pardir, "content", "shipped")
KIND_ROWS = 35  # picture kinds for questions 1..34
PICTURE_QUESTIONS = 40


def load(name):
    with open(os.path.join(SHIPPED, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def save(folder, name, store):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(store, f, ensure_ascii=False, indent=1)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[1]
    questions = int(sys.argv[2]) if len(sys.argv) == 3 else 40
    if not 5 <= questions <= 40:
        sys.exit("QUESTIONS must lie in 5..40")
    os.makedirs(out, exist_ok=True)

    text = load("Text_wyp")
    shipped_count = int(text["tables"]["List_awtori"]["0"][4])
    source = [None] + [(q - 1) % shipped_count + 1 for q in range(1, questions + 1)]
    text["tables"]["List_awtori"]["0"][4] = str(questions)

    def per_question(table):
        kept = {"0": table["0"]}
        for q in range(1, questions + 1):
            kept[str(q)] = table[str(source[q])]
        return kept

    text["tables"]["Text_wyp"] = per_question(text["tables"]["Text_wyp"])
    save(out, "Text_wyp", text)

    answers = load("Test_Dis")
    answers["tables"]["Distrak"] = per_question(answers["tables"]["Distrak"])
    for index in ("0", "1"):
        rows = answers["tables"]["Otgowori"][index]
        answers["tables"]["Otgowori"][index] = [rows[0]] + [rows[source[q]] for q in range(1, questions + 1)]
    save(out, "Test_Dis", answers)

    explanations = load("text_dop")
    explanations["tables"]["Text_Opis"] = per_question(explanations["tables"]["Text_Opis"])
    save(out, "text_dop", explanations)

    for name in ("Test_GraW", "Test_GraO"):
        store = load(name)
        kinds = store["tables"]["Grafika_Spi"]["0"]
        store["tables"]["Grafika_Spi"]["0"] = [kinds[0]] + ["1"] * (KIND_ROWS - 1)
        shipped_pictures = [store["pictures"][k] for k in sorted(store["pictures"], key=int)]
        store["pictures"] = {}
        for q in range(1, PICTURE_QUESTIONS + 1):
            file_name = "%s_%d.png" % (name, q)
            shutil.copyfile(os.path.join(SHIPPED, shipped_pictures[q % len(shipped_pictures)]),
                            os.path.join(out, file_name))
            store["pictures"][str(q)] = file_name
        save(out, name, store)

    for name in ("Cwiat", "Test_Nach"):
        save(out, name, load(name))
    print("%s: %d questions, %d pictures" % (out, questions, 2 * PICTURE_QUESTIONS))


if __name__ == "__main__":
    main()
