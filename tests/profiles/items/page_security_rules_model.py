"""Decides, from the comparison rules of the safe type zone, bleed, ink coverage and security
usage items, whether two items are equivalent and whether the stored one is stricter than the
required one: the reference the item tests compare our items with.

Reads one case a line as JSON: {"rule": R, "own": {...}, "other": {...}} with "own" the stored
item and "other" the required one, and prints "E S" a line (E equivalent, S stricter, each 0 or
1). Rules and their settings:

safezone  box (int), margins (bool), left, right, top, bottom (numbers), mirror, text (bools)
bleed     close, extend (four numbers each), close_mirror, extend_mirror, subpaths (bools),
          box (int)
ink       limit, mode, box (ints), window, restrict (bools), side (number)
security  none, rc4_13, rc4_14, rc4_15, aes, any (bools)
"""
import json
import sys

EDGES = ("left", "right", "top", "bottom")


def zone_margins(item):
    """The margins that shape the zone: none when the item does not use them."""
    return [item[e] if item["margins"] else 0.0 for e in EDGES]


def safezone(own, other):
    same_box = own["box"] == other["box"]
    mine, theirs = zone_margins(own), zone_margins(other)
    mirrors_count = own["margins"] and other["margins"]
    mirror_ok = not mirrors_count or own["mirror"] == other["mirror"]
    equivalent = (same_box and own["text"] == other["text"] and mirror_ok
                  and mine == theirs)
    # A wider margin leaves a smaller zone and so reports more; a check of all objects reports
    # more than one of text only.
    stricter = (same_box and mirror_ok and own["text"] <= other["text"]
                and not any(m < t for m, t in zip(mine, theirs)))
    return equivalent, stricter


def bleed(own, other):
    equivalent = (own["close"] == other["close"] and own["extend"] == other["extend"]
                  and own["close_mirror"] == other["close_mirror"]
                  and own["extend_mirror"] == other["extend_mirror"]
                  and own["subpaths"] == other["subpaths"] and own["box"] == other["box"])

    def all_smaller(key):
        return all(m < t for m, t in zip(own[key], other[key]))

    if own["close_mirror"] == other["close_mirror"] and all_smaller("close"):
        stricter = False
    elif own["extend_mirror"] == other["extend_mirror"] and all_smaller("extend"):
        stricter = False
    else:
        stricter = own["subpaths"] == other["subpaths"]
    return equivalent, stricter


def ink(own, other):
    mode = own["mode"]
    same_side = own["side"] == other["side"]
    if mode == 1:
        windows = own["window"] == other["window"] and (not own["window"] or same_side)
    else:
        windows = same_side
    equivalent = (own["limit"] == other["limit"] and mode == other["mode"] and windows
                  and own["restrict"] == other["restrict"]
                  and (not own["restrict"] or own["box"] == other["box"]))

    conditions = []
    conditions.append((own["limit"] <= other["limit"], own["limit"] < other["limit"]))
    if not own["restrict"]:
        conditions.append((True, other["restrict"]))
    else:
        conditions.append((other["restrict"] and own["box"] == other["box"], False))
    conditions.append((mode == other["mode"] and mode in (0, 1), False))
    if mode == 0:
        conditions.append((own["side"] >= other["side"], own["side"] > other["side"]))
    elif mode == 1:
        if not own["window"]:
            conditions.append((True, other["window"]))
        else:
            conditions.append((other["window"] and own["side"] >= other["side"], False))
    stricter = all(c for c, _ in conditions) and any(s for _, s in conditions)
    return equivalent, stricter


METHODS = ("rc4_13", "rc4_14", "rc4_15", "aes")


def reported_documents(item):
    """The kinds of documents the item reports: unsecured ones, those of each standard method
    and those of any other security handler."""
    kinds = set()
    if item["none"]:
        kinds.add("unsecured")
    for method in METHODS:
        if item[method] or item["any"]:
            kinds.add(method)
    if item["any"]:
        kinds.add("other security")
    return kinds


def security(own, other):
    mine, theirs = reported_documents(own), reported_documents(other)
    return mine == theirs, theirs <= mine


RULES = {"safezone": safezone, "bleed": bleed, "ink": ink, "security": security}


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        case = json.loads(line)
        equivalent, stricter = RULES[case["rule"]](case["own"], case["other"])
        print("%d %d" % (int(bool(equivalent)), int(bool(stricter))))


if __name__ == "__main__":
    main()
