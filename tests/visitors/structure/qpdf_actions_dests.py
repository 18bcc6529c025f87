"""Prints what qpdf's JSON says about a file's actions or named destinations.

actions FILE: every dictionary reachable from the catalog whose /S is a name, as its /S (with
              ":"/N for a Named action), sorted, one line.
marks FILE:   the marked-content operators of the first page's content with their tags.
names FILE:   the keys of the catalog's /Names, sorted.
dests FILE:   the keys of /Dests, then the destination name tree in tree order, one node a line:
              depth, then L=first,last for /Limits, then K=keys for a leaf's /Names.
"""
import json
import subprocess
import sys

mode, path = sys.argv[1], sys.argv[2]
data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                                 capture_output=True, check=True).stdout.decode("latin-1"))
objects = data["qpdf"][1]


def is_ref(value):
    return isinstance(value, str) and value.endswith(" R")


def resolve(value):
    while is_ref(value):
        value = objects.get("obj:" + value, {}).get("value")
    if isinstance(value, dict) and "stream" in value:
        value = value["stream"].get("dict", {})
    return value


def text(value):
    value = resolve(value)
    if isinstance(value, str) and value[:2] in ("u:", "b:"):
        return value[2:]
    return str(value)


root = resolve(objects["trailer"]["value"]["/Root"])

if mode == "actions":
    found = []
    seen = set()
    todo = [root]
    while todo:
        value = todo.pop()
        if is_ref(value):
            if value in seen:
                continue
            seen.add(value)
            value = resolve(value)
        if isinstance(value, dict):
            s = value.get("/S")
            if isinstance(s, str) and s.startswith("/"):
                n = value.get("/N")
                found.append(s + (":" + n if s == "/Named" and isinstance(n, str) else ""))
            todo.extend(value.values())
        elif isinstance(value, list):
            todo.extend(value)
    print(" ".join(sorted(found)))
elif mode == "marks":
    import pikepdf
    with pikepdf.open(path) as pdf:
        ops = [str(operands[0]) + " " + str(op) for operands, op in
               pikepdf.parse_content_stream(pdf.pages[0])
               if str(op) in ("BDC", "BMC", "MP", "DP")]
    print(" ".join(ops))
elif mode == "names":
    names = resolve(root.get("/Names"))
    print(",".join(sorted(k[1:] for k in names)) if isinstance(names, dict) else "-")
else:
    dests = resolve(root.get("/Dests"))
    print("Dests=" + ",".join(sorted(k[1:] for k in dests)) if isinstance(dests, dict) else "-")
    names = resolve(root.get("/Names"))
    tree = names.get("/Dests") if isinstance(names, dict) else None
    seen = set()

    def walk(ref, depth):
        if is_ref(ref):
            if ref in seen:
                print("%d:again" % depth)
                return
            seen.add(ref)
        node = resolve(ref)
        line = "%d:" % depth
        if "/Limits" in node:
            line += "L=" + ",".join(text(v) for v in resolve(node["/Limits"])) + " "
        if "/Names" in node:
            line += "K=" + ",".join(text(v) for v in resolve(node["/Names"])[0::2])
        print(line.rstrip())
        for kid in resolve(node.get("/Kids", [])):
            walk(kid, depth + 1)

    if tree is not None:
        walk(tree, 0)
