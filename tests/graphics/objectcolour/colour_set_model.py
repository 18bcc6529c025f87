"""A model of snapping a colour to a colour set, written from the rules of colour-set matching and
independent of the program: the colour's and the candidates' Lab values come from transicc.

Input on standard input, one JSON object:
  {"colour": {"lab": [L, a, b], "cmyk": [c, m, y, k] or null},
   "candidates": [{"cmyk": [c, m, y, k], "lab": [L, a, b]}, ...]}
with the black candidate first when it takes part. Output: the position of the chosen candidate
in the list and its factor limited to 1, or "none" without candidates.
"""
import json
import math
import sys


def is_tint_of(colour, reference):
    norm = sum(v * v for v in reference)
    if norm == 0:
        return False, 1.0
    r = math.sqrt(sum(v * v for v in colour) / norm)
    if not r <= 1:
        return False, 1.0
    if all(abs(a - r * b) <= 1e-4 for a, b in zip(colour, reference)):
        return True, r
    return False, 1.0


def snap(colour, candidates):
    l1, a1, b1 = colour["lab"]
    best = None
    for index, candidate in enumerate(candidates):
        exact = False
        if colour["cmyk"] is not None:
            exact, t = is_tint_of(colour["cmyk"], candidate["cmyk"])
        if exact:
            distance = 0.0
        else:
            l2, a2, b2 = candidate["lab"]
            t = (100 - l1) / (100 - l2) if l2 != 100 else 0.0
            a = 1 - min(1.0, t)
            distance = (a1 - a * a2) ** 2 + (l1 - a * l2) ** 2 + (b1 - a * b2) ** 2
        if best is None:
            choose = True
        elif t > 1:
            choose = best[1] > 1 and (best[1] > t or (best[1] == t and best[2] > distance))
        else:
            choose = best[1] > 1 or best[2] > distance
        if choose:
            best = (index, t, distance)
    return best


def main():
    data = json.load(sys.stdin)
    best = snap(data["colour"], data["candidates"])
    if best is None:
        print("none")
    else:
        print("%d %.12f" % (best[0], min(1.0, best[1])))


if __name__ == "__main__":
    main()
