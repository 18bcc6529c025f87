"""Prints the optional-content properties of the file qpdf --json wrote to stdin: the layers
with their print usage, then the order, the /ON and /OFF lists, the base state and the /AS
entries of the default configuration, with layers written by name. "none" without any."""
import json
import sys

objects = json.load(sys.stdin)["qpdf"][1]


def value(x, depth=0):
    if depth > 64:
        return None
    if isinstance(x, str) and x.endswith(" R") and ("obj:" + x) in objects:
        return objects["obj:" + x].get("value")
    return x


def name(x, depth=0):
    x = value(x)
    if isinstance(x, dict):
        text = x.get("/Name", "")
        return text[2:] if isinstance(text, str) else "?"
    if isinstance(x, list):
        if depth > 32:
            return "[...]"
        return "[" + " ".join(name(v, depth + 1) for v in x) + "]"
    return str(x)


root = next(o["value"] for o in objects.values()
            if isinstance(o, dict) and isinstance(o.get("value"), dict)
            and o["value"].get("/Type") == "/Catalog")
props = value(root.get("/OCProperties"))
if not isinstance(props, dict):
    print("none")
    sys.exit(0)
groups = value(props.get("/OCGs", []))
groups = groups if isinstance(groups, list) else []
for g in groups:
    usage = value(value(g).get("/Usage", {})) if isinstance(value(g), dict) else {}
    printing = value(usage.get("/Print", {})) if isinstance(usage, dict) else {}
    state = printing.get("/PrintState", "-") if isinstance(printing, dict) else "-"
    print("layer", name(g), state)
config = value(props.get("/D", {}))
config = config if isinstance(config, dict) else {}
for key in ("/Order", "/ON", "/OFF", "/BaseState", "/AS"):
    if key not in config:
        continue
    entry = value(config[key])
    if key == "/AS" and isinstance(entry, list):
        entry = [
            (value(e).get("/Event"), value(e).get("/Category"), name(value(e).get("/OCGs", [])))
            for e in entry if isinstance(value(e), dict)
        ]
        print(key, entry)
    else:
        print(key, name(entry) if isinstance(entry, list) else entry)
