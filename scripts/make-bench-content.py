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

With --source it writes a teacher's test source instead, as izpit-pack packs it:
OUTPUT_FOLDER/test.yaml with QUESTIONS questions (default 40) made from the shipped ones, and a
question picture and an explanation picture for each of the questions 1..34 that can have one (68
pictures): photo-like 480 x 285 PNGs (random pixels, which compress as little as photographs).
Usage: python3 scripts/make-bench-content.py --source OUTPUT_FOLDER [QUESTIONS]
"""

import json
import os
import shutil
import struct
import sys
import zlib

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


def photo_png(width, height, seed):
    """A PNG of random RGBA pixels: it compresses as little as a photograph."""
    rng = __import__("random").Random(seed)
    raw = b"".join(b"\0" + rng.randbytes(width * 4) for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1))
            + chunk(b"IEND", b""))


def write_source(out, questions):
    text = load("Text_wyp")["tables"]
    dis = load("Test_Dis")["tables"]
    shipped_count = int(text["List_awtori"]["0"][4])
    answers = int(text["List_awtori"]["0"][5])
    os.makedirs(out, exist_ok=True)
    quote = lambda t: json.dumps(t, ensure_ascii=False)  # a JSON string is a YAML string
    lines = ["заглавие: Тест с %d въпроса и снимки" % questions, "код: BENCH40", "въпроси:"]
    pictures = 0
    for q in range(1, questions + 1):
        s = (q - 1) % shipped_count + 1
        mask = dis["Otgowori"]["0"][s]
        lines.append("  - въпрос: " + quote(text["Text_wyp"][str(s)][1]))
        lines.append("    отговори: [" + ", ".join(quote(a) for a in dis["Distrak"][str(s)][1:answers + 1]) + "]")
        lines.append("    верни: " + ", ".join(str(d + 1) for d in range(answers) if mask[d] == "1"))
        lines.append("    обяснение: " + quote("Обяснение на въпрос %d." % q))
        if q <= KIND_ROWS - 1:
            for key, name in (("картина", "q%d.png" % q), ("картина към обяснението", "e%d.png" % q)):
                with open(os.path.join(out, name), "wb") as f:
                    f.write(photo_png(480, 285, name))
                lines.append("    %s: %s" % (key, name))
                pictures += 1
    with open(os.path.join(out, "test.yaml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("%s: %d questions, %d pictures" % (out, questions, pictures))


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--source":
        if len(sys.argv) not in (3, 4):
            sys.exit(__doc__)
        write_source(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 40)
        return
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
