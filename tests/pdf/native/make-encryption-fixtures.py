#!/usr/bin/env python3
"""Writes EncryptionFixtures.inc: Encrypt dictionaries, IDs, file keys and encrypted objects of
small files encrypted by qpdf (every revision qpdf writes), with the file keys qpdf reports.

Run from this folder: python3 make-encryption-fixtures.py  (needs qpdf on the PATH)."""

import re
import subprocess
import tempfile
from pathlib import Path

NOTE = b"Hello, secret world"
CONTENT = b"BT /F1 12 Tf 10 10 Td (Sixteen bytes!!) Tj ET\n"

# name, user password, owner password, key bits, extra qpdf options
CASES = [
    ("R2 RC4-40", "user", "owner", "40", []),
    ("R3 RC4-128", "user", "owner", "128", ["--use-aes=n", "--print=low", "--extract=n"]),
    ("R4 RC4-128", "user", "owner", "128", ["--use-aes=n", "--force-V4"]),
    ("R4 AESV2", "user", "owner", "128", ["--use-aes=y"]),
    ("R4 AESV2 cleartext metadata", "user", "owner", "128", ["--use-aes=y", "--cleartext-metadata"]),
    ("R4 RC4 cleartext metadata", "user", "owner", "128", ["--use-aes=n", "--cleartext-metadata"]),
    ("R6 AES-256", "user", "owner", "256", []),
    ("R6 AES-256 cleartext metadata", "user", "owner", "256", ["--cleartext-metadata"]),
    ("R6 non-ASCII passwords", "p\u00e4ssw\u00f6rd", "\u00e9l\u00e8ve", "256", []),
    ("R3 empty user password", "", "owner", "128", ["--use-aes=n"]),
    ("R6 empty user password", "", "owner", "256", []),
    ("R5 AES-256", "user", "owner", "256", ["--force-R5"]),
]


def plain_pdf():
    objs = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R /PieceInfo 4 0 R >>",
        b"<< /Note (" + NOTE + b") >>",
    ]
    out = bytearray(b"%PDF-1.7\n")
    offsets = []
    for i, body in enumerate(objs):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    offsets.append(len(out))
    out += b"5 0 obj\n<< /Length %d >>\nstream\n" % len(CONTENT) + CONTENT + b"endstream\nendobj\n"
    xref = len(out)
    out += b"xref\n0 6\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
    return bytes(out)


def literal(data, start):
    """Parses the literal string starting after '(' at start; returns bytes and the end."""
    out = bytearray()
    depth = 1
    i = start
    escapes = {b"n"[0]: 10, b"r"[0]: 13, b"t"[0]: 9, b"b"[0]: 8, b"f"[0]: 12}
    while True:
        c = data[i]
        if c == 0x5C:
            n = data[i + 1]
            if n in escapes:
                out.append(escapes[n]); i += 2
            elif 0x30 <= n <= 0x37:
                j = i + 1
                while j < i + 4 and 0x30 <= data[j] <= 0x37:
                    j += 1
                out.append(int(data[i + 1:j], 8) & 255); i = j
            elif n in (10, 13):
                i += 2
            else:
                out.append(n); i += 2
            continue
        if c == 0x28:
            depth += 1
        elif c == 0x29:
            depth -= 1
            if depth == 0:
                return bytes(out), i + 1
        out.append(c)
        i += 1


def string_value(text, key):
    m = re.search(rb"/" + key + rb"\s*([<(])", text)
    if not m:
        return None
    if m.group(1) == b"<":
        end = text.index(b">", m.end())
        return bytes.fromhex(re.sub(rb"\s", b"", text[m.end():end]).decode())
    return literal(text, m.end())[0]


def int_value(text, key):
    m = re.search(rb"/" + key + rb"\s+(-?\d+)", text)
    return int(m.group(1)) if m else None


def name_value(text, key):
    m = re.search(rb"/" + key + rb"\s*/(\w+)", text)
    return m.group(1).decode() if m else ""


def objects(pdf):
    found = {}
    for m in re.finditer(rb"(\d+) 0 obj\s*", pdf):
        end = pdf.index(b"endobj", m.end())
        found[int(m.group(1))] = (m.end(), pdf[m.end():end])
    return found


def c_hex(data):
    return '"' + (data or b"").hex() + '"'


def c_text(text):
    return '"' + "".join(ch if ch.isascii() and ch.isprintable() and ch not in '"\\' else
                         "".join("\\x%02x" % b for b in ch.encode()) + '""' for ch in text) + '"'


def fixture(name, user, owner, bits, options, work):
    src = work / "plain.pdf"
    src.write_bytes(plain_pdf())
    dst = work / "enc.pdf"
    subprocess.run(["qpdf", "--allow-weak-crypto", "--object-streams=disable",
                    "--compress-streams=n", "--encrypt", user, owner, bits] + options +
                   ["--", str(src), str(dst)], check=True)
    pdf = dst.read_bytes()
    objs = objects(pdf)
    encrypt_num = int(re.search(rb"/Encrypt\s+(\d+) 0 R", pdf).group(1))
    enc = objs[encrypt_num][1]
    cf = re.search(rb"/CF\s*<<\s*/StdCF\s*<<(.*?)>>\s*>>", enc, re.S)
    top = enc.replace(cf.group(0), b"") if cf else enc
    ident = re.search(rb"/ID\s*\[\s*<([0-9a-fA-F]*)>", pdf).group(1)
    note_num, note_body = next((n, body) for n, (_, body) in objs.items() if b"/Note" in body)
    stream_num, (stream_start, stream_body) = next(
        (n, v) for n, v in objs.items() if b"stream" in v[1] and n != encrypt_num)
    length = int_value(stream_body, b"Length")
    data_start = stream_start + stream_body.index(b"stream") + len(b"stream")
    if pdf[data_start:data_start + 2] == b"\r\n":
        data_start += 2
    else:
        data_start += 1
    stream_cipher = pdf[data_start:data_start + length]
    shown = subprocess.run(["qpdf", "--show-encryption", "--show-encryption-key",
                            "--password=" + owner, str(dst)], capture_output=True, text=True)
    key = re.search(r"Encryption key = ([0-9a-f]+)", shown.stdout)
    recovered = re.search(r"User password = (.*)", shown.stdout)
    fields = [
        c_text(name), c_text(user), c_text(owner),
        str(int_value(top, b"V")), str(int_value(top, b"R")), str(int_value(top, b"Length") or 0),
        str(int_value(top, b"P")),
        "false" if re.search(rb"/EncryptMetadata\s+false", top) else "true",
        '"%s"' % name_value(top, b"StmF"), '"%s"' % name_value(top, b"StrF"),
        '"%s"' % (name_value(cf.group(1), b"CFM") if cf else ""),
        str(int_value(cf.group(1), b"Length") or 0 if cf else 0),
        c_hex(string_value(top, b"O")), c_hex(string_value(top, b"U")),
        c_hex(string_value(top, b"OE")), c_hex(string_value(top, b"UE")),
        c_hex(string_value(top, b"Perms")), '"%s"' % ident.decode().lower(),
        '"%s"' % (key.group(1) if key else ""),
        c_text(recovered.group(1) if recovered else ""),
        str(note_num), c_hex(string_value(note_body, b"Note")),
        str(stream_num), c_hex(stream_cipher),
    ]
    return "    {" + ",\n     ".join(fields) + "},\n"


def main():
    version = subprocess.run(["qpdf", "--version"], capture_output=True, text=True).stdout
    lines = ["// Generated by make-encryption-fixtures.py from files encrypted by " +
             version.splitlines()[0] + "; do not edit.\n"]
    with tempfile.TemporaryDirectory() as tmp:
        for case in CASES:
            lines.append(fixture(*case, Path(tmp)))
    Path("EncryptionFixtures.inc").write_text("".join(lines))


if __name__ == "__main__":
    main()
