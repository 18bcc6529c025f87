"""A model of how two legacy profiles compare by category switches, check switches and check
levels, for profiles that hold nothing else; it writes random pairs and says what their
comparison must give.

legacy_compare_model.py FOLDER COUNT SEED
    writes FOLDER/ref-N.vpp and FOLDER/cand-N.vpp (N = 0 .. COUNT - 1, version 2.15, through
    legacy_profile.py) and prints one line per pair: N, a tab, the expected "strict/identical"
    ("1/0": at least as strict, not identical).

The model: categories in their order; per category, when both switches are on, each check in
turn (reference off and candidate on: not identical; reference on and candidate off: both
false, stop; both on: the levels differ: not identical, and a candidate level above the
reference's: both false, stop); the reference on and the candidate off: stop with both false
when the reference has any check of the category on; the reference off and the candidate on:
not identical when the candidate has any check of the category on. A check's level: 2 when its
severity setting reads 0, else 1 when its sign-off setting reads 1, else 0.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import legacy_profile  # noqa: E402

# Category switch -> checks, each as (check, severity setting, sign-off setting).
CATEGORIES = [
    (1000, [(3010, 3103, 100003), (3011, 3104, 100004), (3018, 3107, 100007)]),
    (1014, [(17000, 17100, 100069), (17001, 17101, 100070), (17002, 17102, 100071),
            (17003, 17103, 100072)]),
    (1020, [(23011, 23105, 100104)]),
]
VALUES = [None, "", "0", "1", "2", "-1"]


def number(settings, key):
    text = settings.get(str(key), "")
    try:
        return int(text)
    except ValueError:
        return 0


def on(settings, key):
    return number(settings, key) != 0


def level(settings, severity, sign_off):
    if number(settings, severity) == 0:
        return 2
    return 1 if number(settings, sign_off) == 1 else 0


def compare(ref, cand):
    identical = True
    for switch, checks in CATEGORIES:
        r, c = on(ref, switch), on(cand, switch)
        if r and c:
            for check, severity, sign_off in checks:
                rc, cc = on(ref, check), on(cand, check)
                if not rc:
                    if cc:
                        identical = False
                    continue
                if not cc:
                    return False, False
                rl, cl = level(ref, severity, sign_off), level(cand, severity, sign_off)
                if rl != cl:
                    identical = False
                    if cl > rl:
                        return False, False
        elif r:
            if any(on(ref, check) for check, _, _ in checks):
                return False, False
        elif c:
            if any(on(cand, check) for check, _, _ in checks):
                identical = False
    return True, identical


def random_settings(rng, base=None):
    settings = dict(base or {})
    for switch, checks in CATEGORIES:
        keys = [switch] + [k for entry in checks for k in entry]
        for key in keys:
            if base is not None and rng.random() < 0.8:
                continue
            value = rng.choice(VALUES)
            if value is None:
                settings.pop(str(key), None)
            else:
                settings[str(key)] = value
    return settings


def main(folder, count, seed):
    rng = random.Random(seed)
    for n in range(count):
        ref = random_settings(rng)
        # Mostly small changes of the reference, so that every outcome turns up.
        cand = random_settings(rng, ref) if rng.random() < 0.8 else random_settings(rng)
        for name, settings in (("ref", ref), ("cand", cand)):
            legacy_profile.make(os.path.join(folder, "%s-%d.vpp" % (name, n)),
                                {"version": "2.015", "settings": settings})
        strict, identical = compare(ref, cand)
        print("%d\t%d/%d" % (n, int(strict), int(identical)))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
