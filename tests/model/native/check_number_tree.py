"""Reads a number tree of a saved file with pikepdf and checks its structure.

Usage: check_number_tree.py FILE KEY

The tree is the catalog's entry KEY. Every key and value pikepdf's NumberTree finds is printed
as "key value" (values are integers), one per line, in pikepdf's order. A line starting with
"error" reports a structural fault pikepdf's reader would repair or miss: a node other than the
root without /Limits, /Limits that differ from the keys below the node, keys out of order,
more than 100 pairs or kids in one node, or a kid that is not an indirect object.
"""
import sys

import pikepdf


def check(node, depth, is_root, errors):
    keys = []
    if "/Kids" in node:
        kids = node.Kids
        if len(kids) > 100:
            errors.append("node with %d kids" % len(kids))
        for kid in kids:
            if not kid.is_indirect:
                errors.append("direct kid")
            keys.extend(check(kid, depth + 1, False, errors))
    else:
        nums = node.Nums
        if len(nums) > 200:
            errors.append("leaf with %d pairs" % (len(nums) // 2))
        keys = [int(nums[i]) for i in range(0, len(nums), 2)]
    if keys != sorted(keys):
        errors.append("keys out of order at depth %d" % depth)
    if not is_root:
        if "/Limits" not in node:
            errors.append("node without Limits")
        elif keys and [int(node.Limits[0]), int(node.Limits[1])] != [keys[0], keys[-1]]:
            errors.append("Limits %s for keys %d..%d" % (list(node.Limits), keys[0], keys[-1]))
    return keys


def main():
    with pikepdf.open(sys.argv[1]) as pdf:
        root = pdf.Root[sys.argv[2]]
        errors = []
        check(root, 0, True, errors)
        for error in errors:
            print("error", error)
        tree = pikepdf.NumberTree(root, auto_repair=False)
        for key, value in tree.items():
            print(key, int(value))


if __name__ == "__main__":
    main()
