#!/usr/bin/env python3
"""Checks the states of a rule editor's walk: each state is a tree line (operators as written by
the tests: if(equals(variable('A'), '1'), 'x', fail)) and a lines line (C[labels] per check line,
V per value line, E or F for the otherwise line). For every tree the rule shape and the normal form
are checked and the lines are derived anew, to be compared with what the editor showed."""
import sys

GROUPS = ("and", "or")
CHECKS = ("equals", "contains", "lessthan", "greaterthan", "beginswith", "endswith", "matchregexp",
          "inrange", "multipleof")


class Node:
    def __init__(self, name=None, value=None, children=None):
        self.name = name  # None for a constant, "~" for an empty slot
        self.value = value
        self.children = children or []
        self.parent = None
        self.index = -1


def parse(text):
    at = 0

    def blanks():
        nonlocal at
        while at < len(text) and text[at] == " ":
            at += 1

    def node():
        nonlocal at
        blanks()
        if text[at] == "~":
            at += 1
            return Node("~")
        if text[at] == "'":
            end = text.index("'", at + 1)
            value = text[at + 1:end]
            at = end + 1
            return Node(None, value)
        start = at
        while at < len(text) and (text[at].isalnum() or text[at] == "."):
            at += 1
        result = Node(text[start:at])
        blanks()
        if at < len(text) and text[at] == "(":
            at += 1
            while True:
                child = node()
                child.parent = result
                child.index = len(result.children)
                result.children.append(child)
                blanks()
                if text[at] == ",":
                    at += 1
                    continue
                assert text[at] == ")", "expected ) at %d" % at
                at += 1
                break
        return result

    tree = node()
    blanks()
    assert at == len(text), "text after the tree"
    return tree


def is_constant(node):
    return node.name is None


def check_line_shape(line):
    check = line.children[0] if line.name == "not" and len(line.children) == 1 else line
    assert check.name in CHECKS, "not a check: %s" % check.name
    assert len(check.children) >= 2, "check without operands"
    variable, value = check.children[0], check.children[1]
    assert variable.name == "variable" and len(variable.children) == 1, "no variable reference"
    assert is_constant(variable.children[0]), "variable name is no constant"
    assert is_constant(value), "compared value is no constant"


def labels_of(line):
    """The connector labels, outermost first: one per group between the line and the IF."""
    chain = [line]
    while chain[-1].parent.name != "if":
        chain.append(chain[-1].parent)
    groups = len(chain) - 1  # chain[1:] are the groups
    if groups == 0:
        return ["IF"]
    # How many of the line and its groups below the top one open their parent group.
    leading = 0
    while leading < groups and chain[leading].index == 0:
        leading += 1
    inner_first = []
    if leading == 0:
        inner_first = [chain[1].name.upper()] + [""] * (groups - 1)
    else:
        inner_first = [""] * (leading - 1) + ["IF"]
        if leading < groups:
            inner_first += [chain[leading + 1].name.upper()] + [""] * (groups - leading - 1)
    return list(reversed(inner_first))


def condition_lines(node, out):
    assert node.name != "~", "empty slot"
    if node.name in GROUPS:
        assert len(node.children) >= 2, "group of %d members" % len(node.children)
        for member in node.children:
            assert member.name != "~", "empty member slot"
            assert member.name != node.name, "group inside a group of its kind"
            condition_lines(member, out)
    else:
        check_line_shape(node)
        out.append("C[" + "|".join(labels_of(node)) + "]")


def derive(tree):
    assert tree.name == "if", "root is no IF"
    count = len(tree.children)
    assert count >= 3 and count % 2 == 1, "IF with %d children" % count
    lines = []
    for j in range(0, count - 1, 2):
        condition_lines(tree.children[j], lines)
        assert is_constant(tree.children[j + 1]), "rule value is no constant"
        lines.append("V")
    last = tree.children[-1]
    if is_constant(last):
        lines.append("E")
    else:
        assert last.name == "fail" and not last.children, "otherwise is neither constant nor fail"
        lines.append("F")
    return " ".join(lines)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = f.read().splitlines()
    states = 0
    for i in range(0, len(rows) - 1, 2):
        tree_text, shown = rows[i], rows[i + 1]
        try:
            expected = derive(parse(tree_text))
        except (AssertionError, IndexError, ValueError) as fault:
            print("state %d: %s\n%s" % (i // 2 + 1, fault, tree_text))
            return 1
        if expected != shown:
            print("state %d: lines differ\n%s\nshown:    %s\nexpected: %s" % (i // 2 + 1, tree_text, shown, expected))
            return 1
        states += 1
    print("%d states agree" % states)
    return 0


if __name__ == "__main__":
    sys.exit(main())
