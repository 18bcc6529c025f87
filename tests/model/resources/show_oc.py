#!/usr/bin/env python3
"""Prints a file's optional content as qpdf --json reads it (argument 1): the layers by name,
each configuration's base state, ON, OFF, Locked, Order and usage applications, and each layer's
print state, one line each. The layer tests compare it with what the model should have written.
"""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json=2", sys.argv[1]], check=True,
                                 capture_output=True).stdout)
objects = data["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and value.endswith(" R"):
        value = objects["obj:" + value]["value"]
    return value


def text(value):
    value = resolve(value)
    if isinstance(value, str) and value[:2] in ("u:", "b:"):
        return value[2:] if value[:2] == "u:" else bytes.fromhex(value[2:]).decode("latin-1")
    return str(value)


def group_name(ref):
    return text(resolve(ref).get("/Name", "?"))


def listing(value):
    value = resolve(value)
    if value is None:
        return "absent"
    if not isinstance(value, list):
        return group_name(value)
    parts = []
    for element in value:
        element_value = resolve(element)
        if isinstance(element_value, list):
            parts.append("[" + listing(element) + "]")
        elif isinstance(element_value, dict):
            parts.append(group_name(element))
        else:
            parts.append('"' + text(element) + '"')
    return " ".join(parts)


root = resolve(data["qpdf"][1]["trailer"]["value"]["/Root"])
props = resolve(root.get("/OCProperties"))
print("OCGs:", listing(props.get("/OCGs")))
configs = [("D", resolve(props.get("/D")))]
configs += [("C%d" % i, resolve(c)) for i, c in enumerate(resolve(props.get("/Configs", [])))]
for label, config in configs:
    print(label + ".Name:", text(config.get("/Name", "")))
    print(label + ".BaseState:", config.get("/BaseState", "absent"))
    for key in ("/ON", "/OFF", "/Locked", "/Order"):
        print(label + "." + key[1:] + ":", listing(config.get(key)))
    for application in resolve(config.get("/AS", [])):
        application = resolve(application)
        print(label + ".AS:", application.get("/Event"),
              " ".join(resolve(application.get("/Category", []))),
              listing(application.get("/OCGs")))
for ref in resolve(props.get("/OCGs")):
    usage = resolve(resolve(ref).get("/Usage", {}))
    print("Print " + group_name(ref) + ":",
          resolve(usage.get("/Print", {})).get("/PrintState", "absent"))
