"""Writes crafted PDF files byte by byte into the folder given as argument, for the header,
end-of-file, cross-reference and object-syntax checks, and facts.txt: what Python reads from
the raw bytes of each file, one "file key value" line per fact.

The files are one page with a small content stream; each differs from plain.pdf in one place:
bytes before the header, the line ends and comment after it, the header version, the bytes
after the last %%EOF, the bytes after "xref", the spacing of the subsection header, a space
before an object number, 29 nested q, strings of 40000 bytes (literal and hexadecimal), a
hexadecimal string left open. lin-*.pdf are plain.pdf
linearized by qpdf, with the first-page trailer's second identifier changed or its ID removed.
"""
import os
import re
import subprocess
import sys

folder = sys.argv[1]
facts = []


def build(prefix=b"", header=b"%PDF-1.4", after_header=b"\n", comment=b"%\xe2\xe3\xcf\xd3\n",
          content=b"0 0 m 100 100 l S", xref_eol=b"\n", subsection=b"0 5", tail=b"\n",
          space_before=None, catalog=b""):
    body = header + after_header + comment
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R" + catalog + b" >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
        b"/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
    ]
    offsets = []
    for number, text in enumerate(objects, start=1):
        if number == space_before:
            body += b" "
        offsets.append(len(body))
        body += b"%d 0 obj\n" % number + text + b"\nendobj\n"
    xref = len(body)
    body += b"xref" + xref_eol + subsection + b"\n0000000000 65535 f \n"
    for offset in offsets:
        body += b"%010d 00000 n \n" % offset
    body += b"trailer\n<< /Size 5 /Root 1 0 R /ID [<00112233445566778899aabbccddeeff>" \
            b"<00112233445566778899aabbccddeeff>] >>\nstartxref\n%d\n%%%%EOF" % xref + tail
    return prefix + body


def write(name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
    record(name, data)


def record(name, data):
    header = data.find(b"%PDF-")
    facts.append((name, "header_offset", header))
    line = data[header:header + 128]
    ends = [i for i in (line.find(b"\r"), line.find(b"\n")) if i >= 0]
    end = min(ends) if ends else -1
    facts.append((name, "line_end", end))
    run = re.match(rb"[\r\n]*", line[end:]).group(0) if end >= 0 else b""
    # CR LF counts once.
    facts.append((name, "eol_markers", len(run.replace(b"\r\n", b"\r"))))
    after = line[end + len(run):]
    facts.append((name, "comment_high4", sum(1 for b in after[1:5] if b > 127)
                  if after[:1] == b"%" else -1))
    facts.append((name, "version", line[5:end].decode("latin-1") if end > 5 else ""))
    eof = data.rfind(b"%%EOF")
    facts.append((name, "after_eof", data[eof + 5:].hex() or "-"))
    for m in re.finditer(rb"(?<![a-z])xref([^0-9]*)(\d+)( +)(\d+)", data):
        facts.append((name, "xref_eol", m.group(1).hex()))
        facts.append((name, "subsection_spaces", len(m.group(3))))
    ids = re.findall(rb"/ID\s*\[\s*<([0-9a-fA-F]*)>\s*<([0-9a-fA-F]*)>", data)
    facts.append((name, "trailer_ids", len(ids)))
    if len(ids) == 2:
        facts.append((name, "ids_equal", int(ids[0] == ids[1])))
    facts.append((name, "endstream_without_eol",
                  len(re.findall(rb"[^\r\n]endstream", data))))
    custom = re.search(rb"/Custom \((a*)\)", data)
    if custom:
        facts.append((name, "catalog_string_bytes", len(custom.group(1))))
    spaced = re.search(rb"endobj\n (\d+) 0 obj", data)
    if spaced:
        facts.append((name, "spaced_object_offset", spaced.start(1) - header))


write("plain.pdf", build())
write("prefix1.pdf", build(prefix=b"X"))
write("crlf17.pdf", build(header=b"%PDF-1.7", after_header=b"\r\n",
                          comment=b"%\xe2\xe3\xcf\xd3\r\n"))
write("lflf17.pdf", build(header=b"%PDF-1.7", after_header=b"\n\n"))
write("abcd.pdf", build(header=b"%PDF-1.7", comment=b"%abcd\n%\xe2\xe3\xcf\xd3\n"))
write("nohigh.pdf", build(comment=b""))
write("v18.pdf", build(header=b"%PDF-1.8"))
write("v110.pdf", build(header=b"%PDF-1.10"))
write("v20.pdf", build(header=b"%PDF-2.0"))
write("eofcrlf.pdf", build(tail=b"\r\n"))
write("eofspace.pdf", build(tail=b"\r\n "))
write("eofgarbage.pdf", build(tail=b"\nsome garbage after the end\n"))
write("xrefcrlf.pdf", build(xref_eol=b"\r\n"))
write("xrefcrcr.pdf", build(xref_eol=b"\r\r"))
write("xrefspacelf.pdf", build(xref_eol=b" \n"))
write("twospaces.pdf", build(subsection=b"0  5"))
write("spacedobject.pdf", build(space_before=3))
write("q29.pdf", build(content=b"q " * 29 + b"0 0 m 100 100 l S" + b" Q" * 29))
write("q28.pdf", build(content=b"q " * 28 + b"0 0 m 100 100 l S" + b" Q" * 28))
write("longstrings.pdf", build(content=b"BT /F1 12 Tf (" + b"a" * 40000 + b") Tj (" +
                               b"b" * 40000 + b") Tj ET"))
# The same as hexadecimal strings: 40000 bytes in 80000 digits, and one left open at the end.
write("longhexstrings.pdf", build(content=b"BT /F1 12 Tf <" + b"61" * 40000 + b"> Tj ET"))
write("openhexstring.pdf", build(content=b"0 0 m 100 100 l S BT /F1 12 Tf <6162"))
# A string outside the content streams, in the catalog: at the PDF/A-2 limit, over it and over
# the PDF/A-1 limit.
for size in (32767, 40000, 70000):
    write("objstring%d.pdf" % size, build(catalog=b" /Custom (" + b"a" * size + b")"))

# Linearized by qpdf, then the first-page trailer (the first /ID in the file) changed in place.
plain = os.path.join(folder, "plain.pdf")
same = os.path.join(folder, "lin-same.pdf")
subprocess.run(["qpdf", "--linearize", "--static-id", plain, same], check=True)
with open(same, "rb") as f:
    linearized = f.read()
record("lin-same.pdf", linearized)
first = re.search(rb"/ID\s*\[\s*<([0-9a-fA-F]*)>\s*<([0-9a-fA-F]*)>\s*\]", linearized)
second_id = first.start(2)
flipped = b"0" if linearized[second_id:second_id + 1] != b"0" else b"1"
write("lin-diff.pdf", linearized[:second_id] + flipped + linearized[second_id + 1:])
write("lin-noid.pdf", linearized[:first.start()] + b" " * (first.end() - first.start()) +
      linearized[first.end():])
# The last trailer's /ID (the last one in the file) blanked: the first-page trailer's stays.
last = list(re.finditer(rb"/ID\s*\[\s*<([0-9a-fA-F]*)>\s*<([0-9a-fA-F]*)>\s*\]", linearized))[-1]
write("lin-lastnoid.pdf", linearized[:last.start()] + b" " * (last.end() - last.start()) +
      linearized[last.end():])

# Another security handler than the standard one.
custom = build().replace(b"/Size 5 /Root 1 0 R", b"/Size 5 /Encrypt << /Filter /FooSecurity "
                         b"/V 1 /Length 40 >> /Root 1 0 R")
write("customhandler.pdf", custom)

with open(os.path.join(folder, "facts.txt"), "w") as out:
    for name, key, value in facts:
        out.write("%s %s %s\n" % (name, key, value))
