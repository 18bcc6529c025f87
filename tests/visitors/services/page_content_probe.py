#!/usr/bin/python3
"""What the page content saver's tests ask pikepdf about a file.

  objects FILE PAGE   prints the object numbers of the page (1-based) and of its content stream
  pagejson FILE PAGE  prints what qpdf --json says of the page's dictionary and of its content
                      stream (data as stored), the stream in place of its reference and the
                      parent reference left out, so that files numbered otherwise compare
  parse DATA          prints the operations of the decoded content stream in the file DATA, one
                      "operands operator" line each, numbers as Python floats"""
import json
import subprocess
import sys

import pikepdf


def number_text(operand):
    if isinstance(operand, (int, float)) or (
            isinstance(operand, pikepdf.Object) and operand._type_code in (
                pikepdf.ObjectType.integer, pikepdf.ObjectType.real)):
        return repr(float(operand))
    return str(operand)


if sys.argv[1] == "objects":
    pdf = pikepdf.open(sys.argv[2])
    page = pdf.pages[int(sys.argv[3]) - 1].obj
    print(page.objgen[0], page.Contents.objgen[0])
elif sys.argv[1] == "pagejson":
    pdf = pikepdf.open(sys.argv[2])
    page = pdf.pages[int(sys.argv[3]) - 1].obj
    numbers = (page.objgen[0], page.Contents.objgen[0])
    pdf.close()
    report = json.loads(subprocess.run(
        ["qpdf", "--json", "--json-key=qpdf", "--decode-level=none", "--json-stream-data=inline",
         "--json-object=%d" % numbers[0], "--json-object=%d" % numbers[1], sys.argv[2]],
        check=True, capture_output=True, text=True).stdout)
    objects = report["qpdf"][1]
    value = dict(objects["obj:%d 0 R" % numbers[0]]["value"])
    del value["/Parent"]
    value["/Contents"] = objects["obj:%d 0 R" % numbers[1]]
    print(json.dumps(value, sort_keys=True, indent=1))
else:
    pdf = pikepdf.new()
    with open(sys.argv[2], "rb") as f:
        stream = pikepdf.Stream(pdf, f.read())
    for operands, operator in pikepdf.parse_content_stream(stream):
        print(" ".join([number_text(x) for x in operands] + [str(operator)]))
