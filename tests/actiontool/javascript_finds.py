#!/usr/bin/python3
"""The JavaScript finds of a PDF file from a walk over its qpdf --json view, one line each:
"tree <Names object> JavaScript" or "action <container object> <key> <action object>" (0 for a
direct object), then "pages <count>" and the finds of the pages' annotations. The walk takes the
document (the name tree, the catalog's AA, the outline depth first with an item's children
before its own A, the OpenAction), then each page's AA, then each annotation's AA and A; an
object met again on the way is not entered twice.

Run with PDF paths (and --no-annotations first to leave the annotations out), it prints
"=== <path>" and the finds of each file, or "=== <path> unreadable" when qpdf refuses it."""
import json
import subprocess
import sys


class QpdfView:
    """The objects of a file as qpdf --json gives them."""

    def __init__(self, path):
        out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path], check=True,
                             capture_output=True).stdout
        self.objects = json.loads(out)["qpdf"][1]
        self.trailer = self.objects["trailer"]["value"]

    def resolve(self, value):
        """(object number or 0, value)."""
        if isinstance(value, str) and value.endswith(" R"):
            num = int(value.split()[0])
            entry = self.objects.get("obj:%s" % value, {"value": None})
            return num, entry.get("value")
        return 0, value

    def get(self, d, key):
        return self.resolve(d.get(key)) if isinstance(d, dict) else (0, None)


def is_js(view, value):
    seen = set()
    pending = [view.resolve(value)]
    while pending:
        num, obj = pending.pop()
        if not isinstance(obj, dict) or (num and num in seen):
            continue
        if num:
            seen.add(num)
        if obj.get("/S") == "/JavaScript":
            return True
        nxt = obj.get("/Next")
        if isinstance(nxt, list):
            pending.extend(reversed([view.resolve(v) for v in nxt]))
        else:
            pending.append(view.resolve(nxt))
    return False


def report(view, finds, holder_num, holder, key):
    num, value = view.get(holder, key)
    if isinstance(value, dict) and is_js(view, holder[key]):
        finds.append("action %d %s %d" % (holder_num, key[1:], num))


def additional(view, finds, holder):
    num, aa = view.get(holder, "/AA")
    if isinstance(aa, dict):
        for key in aa:
            report(view, finds, num, aa, key)


def outline(view, finds, start):
    seen = set()
    num, item = view.resolve(start)
    if not isinstance(item, dict):
        return
    seen.add(num)
    stack = [[num, item, False]]
    while stack:
        frame = stack[-1]
        if not frame[2]:
            frame[2] = True
            child_num, child = view.get(frame[1], "/First")
            if isinstance(child, dict) and (child_num == 0 or child_num not in seen):
                seen.add(child_num)
                stack.append([child_num, child, False])
            continue
        stack.pop()
        report(view, finds, frame[0], frame[1], "/A")
        next_num, nxt = view.get(frame[1], "/Next")
        if isinstance(nxt, dict) and (next_num == 0 or next_num not in seen):
            seen.add(next_num)
            stack.append([next_num, nxt, False])


def pages(view, node, out):
    pending = [node]
    seen = set()
    while pending:
        num, obj = view.resolve(pending.pop())
        if not isinstance(obj, dict) or (num and num in seen):
            continue
        seen.add(num)
        if obj.get("/Type") == "/Pages":
            pending.extend(reversed(obj.get("/Kids", [])))
        else:
            out.append(obj)


def expected_finds(path, annotations=True):
    view = QpdfView(path)
    finds = []
    root_num, root = view.resolve(view.trailer["/Root"])
    names_num, names = view.get(root, "/Names")
    if isinstance(names, dict):
        tree_num, tree = view.get(names, "/JavaScript")
        if isinstance(tree, dict):
            finds.append("tree %d JavaScript" % names_num)
    additional(view, finds, root)
    outline(view, finds, root.get("/Outlines"))
    report(view, finds, root_num, root, "/OpenAction")
    found_pages = []
    pages(view, root["/Pages"], found_pages)
    for page in found_pages:
        additional(view, finds, page)
    finds.append("pages %d" % len(found_pages))
    for page in found_pages if annotations else []:
        for annot in page.get("/Annots", []):
            annot_num, annot_obj = view.resolve(annot)
            additional(view, finds, annot_obj)
            report(view, finds, annot_num, annot_obj, "/A")
    return finds


if __name__ == "__main__":
    paths = sys.argv[1:]
    with_annotations = True
    if paths and paths[0] == "--no-annotations":
        with_annotations = False
        paths = paths[1:]
    for path in paths:
        try:
            finds = expected_finds(path, with_annotations)
        except (subprocess.CalledProcessError, KeyError, TypeError, ValueError, AttributeError,
                IndexError, RecursionError):
            print("=== %s unreadable" % path)
            continue
        print("=== %s" % path)
        for line in finds:
            print(line)
