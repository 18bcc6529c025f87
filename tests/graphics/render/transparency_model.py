#!/usr/bin/python3
"""A model of the blend modes and the group compositing of the PDF transparency model, written
from ISO 32000-1 (11.3.5 blend modes, 11.4 group compositing), independent of the C++ code.

  transparency_model.py blend SEED COUNT
      COUNT random cases per blend mode and family: lines
      "mode family b... s... r..." (family 3 RGB, 4 CMYK), values as float.hex.
  transparency_model.py groups SEED COUNT
      COUNT random pixel histories on RGB plus two spot channels: a line
      "group mode isolated knockout f0 q0 C0..." then per object
      "object mode fs qs Cs... fg ag C..." (the group's shape, alpha and colour after it).
"""
import math
import random
import sys

# 11.3.5.2 separable blend functions B(cb, cs), additive values.
def soft_light_d(x):
    return ((16 * x - 12) * x + 4) * x if x <= 0.25 else math.sqrt(x)

def hard_light(cb, cs):
    return cb * 2 * cs if cs <= 0.5 else screen(cb, 2 * cs - 1)

def screen(cb, cs):
    return cb + cs - cb * cs

def color_dodge(cb, cs):
    if cb == 0:
        return 0.0
    if cs >= 1:
        return 1.0
    return min(1.0, cb / (1 - cs))

def color_burn(cb, cs):
    if cb == 1:
        return 1.0
    if cs <= 0:
        return 0.0
    return 1 - min(1.0, (1 - cb) / cs)

def soft_light(cb, cs):
    if cs <= 0.5:
        return cb - (1 - 2 * cs) * cb * (1 - cb)
    return cb + (2 * cs - 1) * (soft_light_d(cb) - cb)

SEPARABLE = {
    0: lambda cb, cs: cs,
    1: lambda cb, cs: cb * cs,
    2: screen,
    3: lambda cb, cs: hard_light(cs, cb),
    4: min,
    5: max,
    6: color_dodge,
    7: color_burn,
    8: hard_light,
    9: soft_light,
    10: lambda cb, cs: abs(cb - cs),
    11: lambda cb, cs: cb + cs - 2 * cb * cs,
}

# 11.3.5.3 non-separable blend functions on additive triples.
def lum(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]

def clip_color(c):
    l = lum(c)
    n = min(c)
    x = max(c)
    if n < 0:
        c = [l + (v - l) * l / (l - n) for v in c]
    if x > 1:
        c = [l + (v - l) * (1 - l) / (x - l) for v in c]
    return c

def set_lum(c, l):
    d = l - lum(c)
    return clip_color([v + d for v in c])

def sat(c):
    return max(c) - min(c)

def set_sat(c, s):
    order = sorted(range(3), key=lambda i: c[i])
    lo, mid, hi = order
    out = [0.0, 0.0, 0.0]
    if c[hi] > c[lo]:
        out[mid] = (c[mid] - c[lo]) * s / (c[hi] - c[lo])
        out[hi] = s
    return out

NON_SEPARABLE = {
    12: lambda cb, cs: set_lum(set_sat(cs, sat(cb)), lum(cb)),
    13: lambda cb, cs: set_lum(set_sat(cb, sat(cs)), lum(cb)),
    14: lambda cb, cs: set_lum(cs, lum(cb)),
    15: lambda cb, cs: set_lum(cb, lum(cs)),
}

def blend_rgb(mode, cb, cs):
    if mode in NON_SEPARABLE:
        return NON_SEPARABLE[mode](cb, cs)
    return [SEPARABLE[mode](b, s) for b, s in zip(cb, cs)]

def blend_cmyk(mode, cb, cs):
    """Subtractive spaces blend the complements (11.3.3); the non-separable modes treat C, M, Y
    as complemented RGB and take K from the backdrop, or from the source for Luminosity."""
    if mode in NON_SEPARABLE:
        r = NON_SEPARABLE[mode]([1 - v for v in cb[:3]], [1 - v for v in cs[:3]])
        k = cs[3] if mode == 15 else cb[3]
        return [1 - v for v in r] + [k]
    return [1 - SEPARABLE[mode](1 - b, 1 - s) for b, s in zip(cb, cs)]

def blend_spots(mode, cb, cs):
    """Spot colorants blend as ink amounts with the separable modes; the non-separable modes
    (and, in this engine, Difference and Exclusion) use Normal on them."""
    if mode >= 10:
        return list(cs)
    return [1 - SEPARABLE[mode](1 - b, 1 - s) for b, s in zip(cb, cs)]

def union(a, b):
    return a + b - a * b

def hexes(values):
    return " ".join(float(v).hex() for v in values)

def run_blend(rng, count):
    for mode in range(16):
        for family in (3, 4):
            for _ in range(count):
                cb = [rng.random() for _ in range(family)]
                cs = [rng.random() for _ in range(family)]
                if rng.random() < 0.1:  # ties and the ends of the range
                    cb[rng.randrange(family)] = rng.choice([0.0, 0.5, 1.0, cs[0]])
                    cs[rng.randrange(family)] = rng.choice([0.0, 0.5, 1.0, cb[0]])
                r = blend_rgb(mode, cb, cs) if family == 3 else blend_cmyk(mode, cb, cs)
                print(mode, family, hexes(cb), hexes(cs), hexes(r))

def run_groups(rng, count):
    """11.4.8: C_i = [(1 - fs) a_(i-1) C_(i-1) + fs((1 - qs) ab Cb + qs((1 - ab) Cs + ab B))] / a_i
    with a_i = (1 - fs) a_(i-1) + fs((1 - qs) ab + qs), where Cb, ab are C_0, a_0 in a knockout
    group and C_(i-1), a_(i-1) otherwise; the group alone carries ag_i and fg_i."""
    for _ in range(count):
        isolated = rng.random() < 0.5
        knockout = rng.random() < 0.5
        if isolated:
            f0 = q0 = 0.0
            c0 = [1.0, 1.0, 1.0, 0.0, 0.0]
        else:
            f0, q0 = rng.random(), rng.random()
            c0 = [rng.random() for _ in range(5)]
        a0 = f0 * q0
        print("group", int(isolated), int(knockout), hexes([f0, q0] + c0))
        c = list(c0)
        fg = ag = 0.0
        a = a0
        for _ in range(rng.randint(1, 4)):
            mode = rng.randrange(16)
            fs = rng.choice([1.0, rng.random()])
            qs = rng.choice([1.0, rng.random()])
            cs = [rng.random() for _ in range(5)]
            if knockout:
                cb, ab = c0, a0
                fg = (1 - fs) * fg + fs
                ag = (1 - fs) * ag + fs * qs
            else:
                cb, ab = c, a
                fg = union(fg, fs)
                ag = union(ag, fs * qs)
            b = blend_rgb(mode, cb[:3], cs[:3]) + blend_spots(mode, cb[3:], cs[3:])
            new_a = (1 - fs) * a + fs * ((1 - qs) * ab + qs)
            if new_a > 0:
                c = [((1 - fs) * a * ci + fs * ((1 - qs) * ab * cbi + qs * ((1 - ab) * csi + ab * bi)))
                     / new_a for ci, cbi, csi, bi in zip(c, cb, cs, b)]
            a = new_a
            print("object", mode, hexes([fs, qs] + cs + [fg, ag] + c))

def main():
    what, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    {"blend": run_blend, "groups": run_groups}[what](rng, count)

if __name__ == "__main__":
    main()
