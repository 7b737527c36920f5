#!/usr/bin/env python3
"""Generate the reveal-effect tables of the Cwiat store.

Writes content/shipped/Cwiat.json with the table Rev_Graf:
  list 0      - the number of effects ("30") and two descriptive rows;
  lists 1..30 - 101 rows each: row i (0..99) is the step (1..100) at which
                cell i of the 10 x 10 grid is painted (cell i lies in grid
                row i // 10, column i % 10), row 100 describes the figure.

The output is fully deterministic: every figure is computed from a sort key,
and cells that tie on the key are taken in reading order (row by row, left
to right).  The script checks that every list is a permutation of 1..100 and
that no two lists are equal, and exits with status 1 otherwise.

Usage: python3 scripts/make-effect-tables.py [output-path]
"""

import json
import os
import sys

N = 10
CELLS = N * N
EFFECT_COUNT = 30

OUT_DEFAULT = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), os.pardir,
    "content", "shipped", "Cwiat.json")


# ---------------------------------------------------------------------------
# The two fixed tables (step of each cell, one line per grid row).

TABLE_1 = [
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    [61, 11, 12, 13, 14, 15, 16, 17, 18, 93],
    [62, 69, 19, 20, 21, 22, 23, 24, 87, 94],
    [63, 70, 75, 25, 26, 27, 28, 83, 88, 95],
    [64, 71, 76, 79, 29, 30, 81, 84, 89, 96],
    [65, 72, 77, 80, 31, 32, 82, 85, 90, 97],
    [66, 73, 78, 33, 34, 35, 36, 86, 91, 98],
    [67, 74, 37, 38, 39, 40, 41, 42, 92, 99],
    [68, 43, 44, 45, 46, 47, 48, 49, 50, 100],
    [51, 52, 53, 54, 55, 56, 57, 58, 59, 60],
]

TABLE_25 = [
    [1, 4, 9, 16, 25, 36, 49, 64, 81, 100],
    [3, 8, 15, 24, 35, 48, 63, 80, 99, 82],
    [7, 14, 23, 34, 47, 62, 79, 98, 83, 65],
    [13, 22, 33, 46, 61, 78, 97, 84, 66, 50],
    [21, 32, 45, 60, 77, 96, 85, 67, 51, 37],
    [31, 44, 59, 76, 95, 86, 68, 52, 38, 26],
    [43, 58, 75, 94, 87, 69, 53, 39, 27, 17],
    [57, 74, 93, 88, 70, 54, 40, 28, 18, 10],
    [73, 92, 89, 71, 55, 41, 29, 19, 11, 5],
    [91, 90, 72, 56, 42, 30, 20, 12, 6, 2],
]


def flat(grid):
    return [v for row in grid for v in row]


# ---------------------------------------------------------------------------
# Helpers

def cells():
    """All cells as (index, row, column) in reading order."""
    return [(r * N + c, r, c) for r in range(N) for c in range(N)]


def from_order(order):
    """Table from a list of cell indices in painting order."""
    steps = [0] * CELLS
    for step, idx in enumerate(order, start=1):
        steps[idx] = step
    return steps


def from_key(key):
    """Table from a sort key key(r, c); ties are broken in reading order."""
    order = sorted(cells(), key=lambda t: (key(t[1], t[2]), t[0]))
    return from_order([t[0] for t in order])


def from_shape(inside, rest_key=None):
    """Cells of a shape first, then the rest; rest_key orders both parts."""
    rk = rest_key or (lambda r, c: 0)
    return from_key(lambda r, c: (0 if inside(r, c) else 1, rk(r, c)))


def spiral_clockwise():
    """Cells of a clockwise spiral starting top-left and winding inwards."""
    order = []
    top, left, bottom, right = 0, 0, N - 1, N - 1
    while top <= bottom and left <= right:
        for c in range(left, right + 1):
            order.append(top * N + c)
        for r in range(top + 1, bottom + 1):
            order.append(r * N + right)
        if top < bottom:
            for c in range(right - 1, left - 1, -1):
                order.append(bottom * N + c)
        if left < right:
            for r in range(bottom - 1, top, -1):
                order.append(r * N + left)
        top, left, bottom, right = top + 1, left + 1, bottom - 1, right - 1
    return order


def spiral_counterclockwise():
    """Counter-clockwise spiral from the top-left corner (down first)."""
    # The clockwise spiral mirrored in the main diagonal.
    return [(i % N) * N + i // N for i in spiral_clockwise()]


# Doubled distances from the centre of the grid (the centre lies between
# cells 44, 45, 54 and 55), so that everything stays in whole numbers.
def dr(r):
    return abs(2 * r - (N - 1))


# ---------------------------------------------------------------------------
# Rules that reproduce the two fixed tables; used to cross-check the copies.

def rule_hourglass():
    """Top row and the upper triangle, the lower triangle and bottom row,
    then the left wedge column by column from the edge, then the right wedge
    column by column towards the edge."""
    order = []
    for r in range(0, 5):                     # upper triangle incl. row 0
        order += [r * N + c for c in range(r, N - r)]
    for r in range(5, N):                     # lower triangle incl. row 9
        order += [r * N + c for c in range(N - 1 - r, r + 1)]
    for c in range(0, 4):                     # left wedge
        order += [r * N + c for r in range(c + 1, N - 1 - c)]
    for c in range(6, N):                     # right wedge
        order += [r * N + c for r in range(N - c, c)]
    return from_order(order)


def rule_antidiagonals_two_corners():
    """Anti-diagonals r + c = d, taken alternately from the top-left corner
    (d = 0, 1, ...; each from bottom-left to top-right) and from the
    bottom-right corner (d = 18, 17, ...; each from top to bottom), the
    middle anti-diagonal d = 9 last, from bottom-left to top-right."""
    def diag(d, upward):
        cs = [(r, d - r) for r in range(N) if 0 <= d - r < N]
        cs.sort(key=lambda rc: -rc[0] if upward else rc[0])
        return [r * N + c for r, c in cs]

    order = []
    for k in range(N - 1):
        order += diag(k, upward=True)
        order += diag(2 * (N - 1) - k, upward=False)
    order += diag(N - 1, upward=True)
    return from_order(order)


# ---------------------------------------------------------------------------
# The figures.  Each entry: (table, description).

def build_effects():
    mid = N // 2  # 5
    effects = {}

    effects[1] = (flat(TABLE_1),
                  "Пясъчен часовник: горният и долният триъгълник, "
                  "след това левият и десният")

    effects[2] = (from_key(lambda r, c: (r, c)),
                  "Ред по ред отгоре надолу, всеки ред отляво надясно")

    effects[3] = (from_key(lambda r, c: (c, r)),
                  "Колона по колона отляво надясно, всяка колона отгоре надолу")

    effects[4] = (from_key(lambda r, c: (r, c if r % 2 == 0 else -c)),
                  "Змийка по редовете: редовете се редуват отляво надясно "
                  "и отдясно наляво")

    effects[5] = (from_key(lambda r, c: (c, r if c % 2 == 0 else -r)),
                  "Змийка по колоните: колоните се редуват отгоре надолу "
                  "и отдолу нагоре")

    effects[6] = (from_order(spiral_clockwise()),
                  "Спирала по часовниковата стрелка от горния ляв ъгъл "
                  "към центъра")

    effects[7] = (from_order(list(reversed(spiral_clockwise()))),
                  "Спирала от центъра навън обратно на часовниковата стрелка")

    effects[8] = (from_key(lambda r, c: max(dr(r), dr(c))),
                  "Квадратни рамки от центъра навън")

    effects[9] = (from_key(lambda r, c: min(r, N - 1 - r) + min(c, N - 1 - c)),
                  "От четирите ъгъла към центъра")

    effects[10] = (from_key(lambda r, c: dr(r) + dr(c)),
                   "Ромб, който расте от центъра")

    effects[11] = (from_key(lambda r, c: (r + c) % 2),
                   "Шахматна дъска: първо черните полета, после белите")

    effects[12] = (from_key(lambda r, c: (r % 2, r if r % 2 == 0 else -r,
                                          c if r % 2 == 0 else -c)),
                   "Хоризонтални ивици: първо четните редове отгоре надолу, "
                   "после нечетните отдолу нагоре и отдясно наляво")

    effects[13] = (from_key(lambda r, c: (c % 2, r, c)),
                   "Вертикални щори: пет щори с ширина две колони се "
                   "отварят едновременно")

    effects[14] = (from_key(lambda r, c: (r + (N - 1 - c), r)),
                   "По диагоналите от горния десен ъгъл")

    effects[15] = (from_key(lambda r, c: ((N - 1 - r) + c, -r)),
                   "По диагоналите от долния ляв ъгъл")

    def plus(r, c):
        return r in (mid - 1, mid) or c in (mid - 1, mid)
    effects[16] = (from_shape(plus, lambda r, c: max(dr(r), dr(c))),
                   "Кръст от центъра към краищата, после четирите ъгъла")

    def letter_t(r, c):
        return r <= 1 or c in (mid - 1, mid)
    effects[17] = (from_shape(letter_t),
                   "Буквата „Т“, после останалото ред по ред")

    def letter_p(r, c):
        return r <= 1 or c <= 1 or c >= N - 2
    effects[18] = (from_shape(letter_p),
                   "Буквата „П“, после останалото ред по ред")

    def letter_h(r, c):
        return r == c or r + c == N - 1
    effects[19] = (from_shape(letter_h, lambda r, c: max(dr(r), dr(c))),
                   "Буквата „Х“ от центъра навън, после останалото "
                   "от центъра навън")

    def letter_n(r, c):
        return c <= 1 or c >= N - 2 or r in (mid - 1, mid)
    effects[20] = (from_shape(letter_n),
                   "Буквата „Н“, после останалото ред по ред")

    effects[21] = (from_key(lambda r, c: r * r + c * c),
                   "Дъги с център горния ляв ъгъл")

    effects[22] = (from_key(lambda r, c: dr(r) ** 2 + dr(c) ** 2),
                   "Кръгове от центъра навън")

    drop_start = [0, 5, 2, 7, 4, 9, 1, 6, 3, 8]
    effects[23] = (from_key(lambda r, c: (r + drop_start[c], c)),
                   "Дъжд: колоните капят отгоре надолу с разминаване")

    effects[24] = (from_order(spiral_counterclockwise()),
                   "Спирала обратно на часовниковата стрелка от горния ляв "
                   "ъгъл към центъра")

    effects[25] = (flat(TABLE_25),
                   "По обратните диагонали, последователно от горния ляв "
                   "и от долния десен ъгъл към средата")

    effects[26] = (from_key(lambda r, c: (r // 2, c // 2, r % 2, c % 2)),
                   "Квадрат по квадрат: квадрати 2 х 2 ред по ред")

    quadrant = {(0, 0): 0, (0, 1): 1, (1, 1): 2, (1, 0): 3}
    effects[27] = (from_key(lambda r, c: (quadrant[(r // mid, c // mid)],
                                          r, c)),
                   "Четвъртините по часовниковата стрелка, всяка ред по ред")

    effects[28] = (from_key(lambda r, c: (dr(c), c, r)),
                   "Завеса, която се отваря от средата към страните")

    effects[29] = (from_key(lambda r, c: (-dr(r), r, c)),
                   "Отгоре и отдолу към средата, ред по ред")

    def zigzag(r, c):
        d = r + c
        return (d, r if d % 2 else -r)
    effects[30] = (from_key(zigzag),
                   "Зигзаг по обратните диагонали от горния ляв ъгъл")

    return effects


# ---------------------------------------------------------------------------
# Checks

def check(effects):
    errors = []
    if sorted(effects) != list(range(1, EFFECT_COUNT + 1)):
        errors.append("lists are not numbered 1..%d" % EFFECT_COUNT)
    wanted = list(range(1, CELLS + 1))
    for k, (table, desc) in sorted(effects.items()):
        if len(table) != CELLS:
            errors.append("list %d has %d cell rows" % (k, len(table)))
        elif sorted(table) != wanted:
            errors.append("list %d is not a permutation of 1..100" % k)
        if not desc.strip():
            errors.append("list %d has no description" % k)
    seen = {}
    for k, (table, _) in sorted(effects.items()):
        t = tuple(table)
        if t in seen:
            errors.append("lists %d and %d are identical" % (seen[t], k))
        else:
            seen[t] = k
    # The fixed tables must agree with the rules they were drawn by.
    if effects[1][0] != rule_hourglass():
        errors.append("list 1 does not match the hourglass rule")
    if effects[25][0] != rule_antidiagonals_two_corners():
        errors.append("list 25 does not match the anti-diagonal rule")
    return errors


def build_document(effects):
    lists = {
        "0": [str(EFFECT_COUNT),
              "Всеки списък съдържа поредността на показване на клетките "
              "10 х 10 на обяснителната картина: ред i (0 до 99) е стъпката "
              "(1 до 100), на която се показва клетка i.",
              "Клетка i е в ред, равен на цялата част от i / 10, и в колона "
              "i mod 10 на решетката; "
              "ред 100 на всеки списък е кратко описание на фигурата."],
    }
    for k, (table, desc) in sorted(effects.items()):
        lists[str(k)] = [str(v) for v in table] + [desc]
    return {"store": "Cwiat", "tables": {"Rev_Graf": lists}}


def main(argv):
    out = argv[1] if len(argv) > 1 else OUT_DEFAULT
    effects = build_effects()
    errors = check(effects)
    if errors:
        for e in errors:
            print("error: " + e, file=sys.stderr)
        return 1
    doc = build_document(effects)
    text = json.dumps(doc, ensure_ascii=False, indent=2) + "\n"
    out = os.path.normpath(out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote %s (%d effect lists)" % (out, len(effects)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
