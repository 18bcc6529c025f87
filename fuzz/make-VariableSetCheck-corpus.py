#!/usr/bin/env python3
"""Writes the seed corpus of the VariableSetCheck target: small variable-set files whose variables
refer to each other (mutually, to themselves, to missing or empty names, in a chain, shared), fail
and save-impossible operators, and a type without checkers, beside the file reader's own samples
(tests/variables/data), which are copied."""
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "corpus" / "VariableSetCheck"
NS = "http://www.ostrivo.com/variables/variableset"


def constant(guid, value, value_type="String"):
    return (f"<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>{guid}"
            f"</GUID><OperatorData><Value>{value}</Value><ValueType>{value_type}</ValueType>"
            f"</OperatorData><OperatorVersion>1</OperatorVersion></Operator>")


def operator(guid, kind, children):
    ids = "".join(f"<OperatorID>{c}</OperatorID>" for c in children)
    return (f"<Operator><OperatorType>com.ostrivo.operator.{kind}</OperatorType><GUID>{guid}"
            f"</GUID><Children>{ids}</Children></Operator>")


def variable(name, root, source_type="inline", result="Number"):
    return (f"<Variable><Name>{name}</Name><ResultType>{result}</ResultType>"
            f"<SourceType>com.ostrivo.variabletype.{source_type}</SourceType>"
            f"<SourceVersion>1</SourceVersion><OperatorID>{root}</OperatorID></Variable>")


def document(variables, operators):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<VariableSet xmlns="{NS}"><Version>1'
            f"</Version><Variables>{''.join(variables)}</Variables>"
            f"<Operators>{''.join(operators)}</Operators></VariableSet>\n")


class Builder:
    def __init__(self):
        self.next = 1
        self.operators = []

    def add(self, text_of_guid):
        guid = self.next
        self.next += 1
        self.operators.append(text_of_guid(guid))
        return guid

    def const(self, value, value_type="String"):
        return self.add(lambda g: constant(g, value, value_type))

    def op(self, kind, children):
        return self.add(lambda g: operator(g, kind, children))

    def ref(self, name):
        return self.op("variable", [self.const(name)])


def refs(pairs):
    b = Builder()
    variables = []
    for name, targets in pairs:
        if not targets:
            root = b.const("1", "Number")
        elif len(targets) == 1:
            root = b.ref(targets[0])
        else:
            root = b.op("add", [b.ref(t) for t in targets])
        variables.append(variable(name, root))
    return document(variables, b.operators)


def special():
    b = Builder()
    fail = b.op("fail", [b.const("Value %1 is too large"), b.const("12")])
    bare_fail = b.op("fail", [])
    impossible = b.op("saveimpossible", [])
    shared = b.ref("Fail")
    twice = b.op("add", [shared, shared])
    return document([variable("Fail", fail), variable("Bare", bare_fail),
                     variable("Calc", impossible, "calculationbased"),
                     variable("Twice", twice),
                     variable("Job", b.ref("Twice"), "externalxml")], b.operators)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for sample in sorted((HERE.parent / "tests" / "variables" / "data").glob("*.ovs")):
        shutil.copy(sample, OUT / sample.name)
    seeds = {
        "mutual.ovs": refs([("A", ["B"]), ("B", ["A"])]),
        "self.ovs": refs([("A", ["A"]), ("B", ["A", "C"])]),
        "missing-and-empty.ovs": refs([("A", ["C", ""]), ("B", ["A"])]),
        "chain.ovs": refs([(f"V{i}", [f"V{i - 1}"] if i else []) for i in range(12)]),
        "special.ovs": special(),
    }
    for name, text in seeds.items():
        (OUT / name).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
