#!/usr/bin/python3
"""Evaluates calculation texts with Python's own expression parser.

Input file: first line the variables as name=value pairs separated by tabs, then one calculation
text per line. "[name]" references become Python names, "," becomes ".", "Mod" in any case
becomes "%", and the tree from ast.parse is evaluated with math.fmod for "%". Prints one line per
text: the value as repr(float), or "error" when the evaluation fails (division by zero).
"""
import ast
import math
import re
import sys

REFERENCE = re.compile(r"\[((?:\\.|[^\\\]])+)\]")
MOD = re.compile(r"mod", re.IGNORECASE)


def unescape(name):
    return re.sub(r"\\(.)", r"\1", name)


def evaluate(node, values):
    if isinstance(node, ast.Expression):
        return evaluate(node.body, values)
    if isinstance(node, ast.Constant):
        return float(node.value)
    if isinstance(node, ast.Name):
        return values[node.id]
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -evaluate(node.operand, values)
    if isinstance(node, ast.BinOp):
        left = evaluate(node.left, values)
        right = evaluate(node.right, values)
        if isinstance(node.op, ast.Add):
            return left + right
        if isinstance(node.op, ast.Sub):
            return left - right
        if isinstance(node.op, ast.Mult):
            return left * right
        if isinstance(node.op, ast.Div):
            return left / right
        if isinstance(node.op, ast.Mod):
            return math.fmod(left, right)
    raise ValueError("unexpected node " + ast.dump(node))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().split("\n")
    names = {}
    values = {}
    for pair in lines[0].split("\t"):
        name, value = pair.split("=", 1)
        names[name] = "v%d" % len(names)
        values[names[name]] = float(value)
    out = []
    for text in lines[1:]:
        if not text:
            continue
        expression = REFERENCE.sub(lambda m: " " + names[unescape(m.group(1))] + " ", text)
        expression = MOD.sub(" % ", expression.replace(",", "."))
        try:
            out.append(repr(evaluate(ast.parse(expression.strip(), mode="eval"), values)))
        except (ZeroDivisionError, ValueError):
            out.append("error")
    print("\n".join(out))


main()
