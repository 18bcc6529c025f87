"""A model of the releases a PDF version check reports, and of how two checks compare.

Each argument describes one check: relation,reference[,relation,reference] (a second pair is
the second condition). Version choices 0 to 5 stand for the releases 3 to 8, choice 6 (PDF 2.0)
for release 9, any other choice for 0. For every ordered pair (i, j) it prints
"i j equivalent covers": whether check i is equivalent to check j and whether it covers j.
"""
import sys

LOW, HIGH = -2147483647, 2147483646


def release(choice):
    if 0 <= choice <= 5:
        return choice + 3
    if choice == 6:
        return 9
    return 0


def condition(relation, v):
    return {
        0: [(LOW, v - 1)],
        1: [(LOW, v)],
        2: [(v, v)],
        3: [(LOW, v - 1), (v + 1, HIGH)],
        4: [(v + 1, HIGH)],
        5: [(v, HIGH)],
    }.get(relation, [])


def merged(intervals):
    # Overlapping and touching intervals join, as the range set joins them.
    out = []
    for start, end in sorted(intervals):
        if out and start <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], end))
        else:
            out.append((start, end))
    return out


def ranges(spec):
    numbers = [int(x) for x in spec.split(",")]
    intervals = []
    for k in range(0, len(numbers), 2):
        intervals += condition(numbers[k], release(numbers[k + 1]))
    return merged(intervals)


def compare(a, b):
    """2: some interval of a lies in no interval of b; 1: equal; 0: inside."""
    equal = True
    for start, end in a:
        home = [(s, e) for s, e in b if s <= start and end <= e]
        if not home:
            return 2
        if home[0] != (start, end):
            equal = False
    return 1 if equal and len(a) >= len(b) else 0


def main(specs):
    sets = [ranges(s) for s in specs]
    for i, mine in enumerate(sets):
        for j, theirs in enumerate(sets):
            c = compare(theirs, mine)
            print("%d %d %d %d" % (i, j, 1 if c == 1 else 0, 1 if c != 2 else 0))


if __name__ == "__main__":
    main(sys.argv[1:])
