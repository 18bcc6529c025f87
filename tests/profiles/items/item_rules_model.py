"""Decides, from the comparison rules of the check items, whether two items are equivalent and
whether the stored one is stricter than the required one: the reference the item tests compare
our items with.

Reads one case a line as JSON: {"rule": R, "own": {...}, "other": {...}} with "own" the stored
item and "other" the required one, and prints "E S" a line (E equivalent, S stricter, each 0 or
1). Rules and their settings:

info         words (text), op (int): operation 0 contains, any other value does not contain
fonttype     composite, opentype (bools): the fonts left out
notembedded  standard, emulated, outside (bools), box (int)
compression  kinds: six bools, in the order of the comparison
resolution   kind, cmp, limit, lower, upper, size, page (ints); small, soft (bools)
"""
import json
import sys

TRIM = "\x08\t\n\x0b\r "


def word_list(text):
    pieces = [piece.strip(TRIM) for piece in text.split(",")]
    return [p for p in pieces if p], any(not p for p in pieces)


def covers(p, q):
    """List p covers list q: q has a blank only if p has one, and every word of q contains a
    word of p."""
    p_words, p_blank = p
    q_words, q_blank = q
    if q_blank and not p_blank:
        return False
    return all(any(w in word for w in p_words) for word in q_words)


def info(own, other):
    x, y = word_list(own["words"]), word_list(other["words"])
    equivalent = own["op"] == other["op"] and covers(x, y) and covers(y, x)
    own_contains, other_contains = own["op"] == 0, other["op"] == 0
    if own_contains and other_contains:
        stricter = covers(x, y)
    elif not own_contains and not other_contains:
        stricter = covers(y, x)
    elif own_contains:
        stricter = False
    else:
        def words_only(lst):
            return len(lst[0]) > 0 and not lst[1]

        stricter = (words_only(x) and not y[0]) or (words_only(y) and not x[0])
    return equivalent, stricter


def exceptions(own, other, keys, box_key=None):
    """Left-out groups: stricter when this item leaves out none the other checks and checks one
    the other leaves out."""
    stricter = False
    for key in keys:
        if other[key] and not own[key]:
            stricter = True
        elif own[key] and not other[key]:
            return False
        elif own[key] and key == box_key and own["box"] != other["box"]:
            return False
    return stricter


def fonttype(own, other):
    keys = ("composite", "opentype")
    return all(own[k] == other[k] for k in keys), exceptions(own, other, keys)


def notembedded(own, other):
    keys = ("standard", "emulated", "outside")
    equivalent = all(own[k] == other[k] for k in keys) and (
        not own["outside"] or own["box"] == other["box"])
    return equivalent, exceptions(own, other, keys, "outside")


def compression(own, other):
    a, b = own["kinds"], other["kinds"]
    return a == b, all(mine or not theirs for mine, theirs in zip(a, b))


def resolution(a, b):
    equivalent = (a["kind"] == b["kind"] and a["page"] == b["page"] and a["cmp"] == b["cmp"]
                  and ((a["lower"], a["upper"]) == (b["lower"], b["upper"]) if a["cmp"] == 2
                       else a["limit"] == b["limit"])
                  and (a["size"] == b["size"] if a["small"] and b["small"]
                       else a["small"] == b["small"])
                  and a["soft"] == b["soft"])
    return equivalent, resolution_stricter(a, b)


def resolution_stricter(a, b):
    if a["kind"] != b["kind"] or a["cmp"] != b["cmp"]:
        return False
    # Where this item is less strict in an aspect, the soft masks decide, unless an earlier
    # aspect has made it stricter already.
    soft = not a["soft"] and b["soft"]
    stricter = False
    if not a["small"] and b["small"]:
        stricter = True
    elif a["small"] and b["small"] and a["size"] < b["size"]:
        stricter = True
    elif a["small"] and (not b["small"] or a["size"] > b["size"]):
        return stricter or soft
    if a["page"] != b["page"]:
        if a["page"] != 0:
            return stricter or soft
        stricter = True
    if a["cmp"] == 2:
        same = (a["lower"], a["upper"]) == (b["lower"], b["upper"])
        tighter = a["lower"] <= b["lower"] and a["upper"] >= b["upper"]
    else:
        same = a["limit"] == b["limit"]
        if a["cmp"] in (0, 3):
            tighter = a["limit"] < b["limit"]
        else:
            tighter = a["limit"] > b["limit"]
    if same:
        return stricter or soft
    return tighter or stricter or soft


RULES = {
    "info": info,
    "fonttype": fonttype,
    "notembedded": notembedded,
    "compression": compression,
    "resolution": resolution,
}


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        case = json.loads(line)
        equivalent, stricter = RULES[case["rule"]](case["own"], case["other"])
        print("%d %d" % (int(bool(equivalent)), int(bool(stricter))))


if __name__ == "__main__":
    main()
