#!/usr/bin/env python3
"""Writes CryptFilterFixtures.inc: small files whose Encrypt dictionaries send streams and
strings through different crypt filters (StmF and StrF differ).

Each file starts as one encrypted by qpdf (AES-128 or AES-256, user "user", owner "owner").
Its string and its stream are then kept as qpdf enciphered them, left plain (Identity), or
enciphered with RC4 under the object key of ISO 32000-1 Algorithm 1 (MD5 from hashlib, the
file key as qpdf reports it), and the Encrypt dictionary names a crypt filter for each. Every
file is checked here: qpdf must name the two methods, find no errors and decrypt both the
string and the stream to their plain values.

Run from this folder: python3 make-crypt-filter-fixtures.py  (needs qpdf on the PATH)."""

import importlib.util
import re
import subprocess
import tempfile
from pathlib import Path

from pdf_rc4 import object_key, rc4

_spec = importlib.util.spec_from_file_location(
    "encryption_fixtures", Path(__file__).with_name("make-encryption-fixtures.py"))
enc = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(enc)

# name, qpdf key bits, qpdf options, stream method, string method (CFM names, or Identity)
CASES = [
    ("V4 AESV2 streams, RC4 strings", "128", ["--use-aes=y"], "AESV2", "V2"),
    ("V4 RC4 streams, AESV2 strings", "128", ["--use-aes=y"], "V2", "AESV2"),
    ("V4 AESV2 streams, plain strings", "128", ["--use-aes=y"], "AESV2", "Identity"),
    ("V4 plain streams, AESV2 strings", "128", ["--use-aes=y"], "Identity", "AESV2"),
    ("V5 AESV3 streams, plain strings", "256", [], "AESV3", "Identity"),
    ("V5 plain streams, AESV3 strings", "256", [], "Identity", "AESV3"),
]

# How qpdf --show-encryption names the methods.
QPDF_NAMES = {"V2": "RC4", "AESV2": "AESv2", "AESV3": "AESv3", "Identity": "none"}


def run(args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def qpdf_file(work, bits, options):
    src = work / "plain.pdf"
    src.write_bytes(enc.plain_pdf())
    dst = work / "qpdf.pdf"
    subprocess.run(["qpdf", "--object-streams=disable", "--compress-streams=n", "--encrypt",
                    "user", "owner", bits] + options + ["--", str(src), str(dst)], check=True)
    return dst.read_bytes()


def crypt_filters(stream_method, string_method, key_bytes):
    """The CF, StmF and StrF entries: Identity needs no filter, one real method is StdCF, two
    are StmCF and StrCF."""
    real = [m for m in (stream_method, string_method) if m != "Identity"]
    names = {}
    if len(real) == 2:
        names = {"stream": "StmCF", "string": "StrCF"}
    elif real:
        names = {"stream": "StdCF", "string": "StdCF"}
    cf = b""
    entries = b""
    for which, method in (("stream", stream_method), ("string", string_method)):
        key = b"/StmF" if which == "stream" else b"/StrF"
        if method == "Identity":
            entries += key + b" /Identity "
            continue
        name = names[which].encode()
        entries += key + b" /" + name + b" "
        if b"/" + name + b" <<" not in cf:
            cf += b"/%s << /Type /CryptFilter /CFM /%s /Length %d >> " % (
                name, method.encode(), key_bytes)
    return (b"/CF << " + cf + b">> " if cf else b"") + entries


def fixture(name, bits, options, stream_method, string_method, work):
    pdf = qpdf_file(work, bits, options)
    objs = enc.objects(pdf)
    encrypt_num = int(re.search(rb"/Encrypt\s+(\d+) 0 R", pdf).group(1))
    qpdf_encrypt = objs[encrypt_num][1]
    root_num = int(re.search(rb"/Root\s+(\d+) 0 R", pdf).group(1))
    ids = re.search(rb"/ID\s*\[\s*<([0-9a-fA-F]*)>\s*<([0-9a-fA-F]*)>", pdf)
    note_num = next(n for n, (_, body) in objs.items() if b"/Note" in body)
    stream_num, (stream_start, stream_body) = next(
        (n, v) for n, v in objs.items() if b"stream" in v[1] and n != encrypt_num)
    length = enc.int_value(stream_body, b"Length")
    data_start = stream_start + stream_body.index(b"stream") + len(b"stream")
    data_start += 2 if pdf[data_start:data_start + 2] == b"\r\n" else 1
    stream_cipher = pdf[data_start:data_start + length]
    note_cipher = enc.string_value(objs[note_num][1], b"Note")
    shown = run(["qpdf", "--show-encryption", "--show-encryption-key", "--password=owner",
                 str(work / "qpdf.pdf")])
    file_key = bytes.fromhex(re.search(r"Encryption key = ([0-9a-f]+)", shown).group(1))
    v = enc.int_value(qpdf_encrypt, b"V")

    def enciphered(method, plain, qpdf_cipher, number):
        if method == "Identity":
            return plain
        if method == "V2":
            return rc4(object_key(file_key, number), plain)
        return qpdf_cipher

    note = enciphered(string_method, enc.NOTE, note_cipher, note_num)
    content = enciphered(stream_method, enc.CONTENT, stream_cipher, stream_num)

    encrypt = b"<< /Filter /Standard /V %d /R %d /Length %d /P %d " % (
        v, enc.int_value(qpdf_encrypt, b"R"), enc.int_value(qpdf_encrypt, b"Length"),
        enc.int_value(qpdf_encrypt, b"P"))
    for key in (b"O", b"U", b"OE", b"UE", b"Perms"):
        value = enc.string_value(qpdf_encrypt, key)
        if value is not None:
            encrypt += b"/" + key + b" <" + value.hex().encode() + b"> "
    encrypt += crypt_filters(stream_method, string_method, len(file_key)) + b">>"

    bodies = {n: body for n, (_, body) in objs.items()}
    bodies[note_num] = b"<< /Note <" + note.hex().encode() + b"> >>\n"
    bodies[stream_num] = (b"<< /Length %d >>\nstream\n" % len(content)) + content + \
        b"\nendstream\n"
    bodies[encrypt_num] = encrypt + b"\n"
    size = max(bodies) + 1
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for number in sorted(bodies):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + bodies[number].strip(b"\n") + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        out += (b"%010d 00000 n \n" % offsets[number]) if number in offsets else \
            b"0000000000 00000 f \n"
    out += b"trailer\n<< /Size %d /Root %d 0 R /Encrypt %d 0 R /ID [<%s> <%s>] >>\n" % (
        size, root_num, encrypt_num, ids.group(1), ids.group(2))
    out += b"startxref\n%d\n%%%%EOF\n" % xref
    verify(name, bytes(out), stream_method, string_method, work)
    fields = [enc.c_text(name), '"%s"' % QPDF_NAMES[stream_method],
              '"%s"' % QPDF_NAMES[string_method], enc.c_hex(bytes(out))]
    return "    {" + ",\n     ".join(fields) + "},\n"


def verify(name, pdf, stream_method, string_method, work):
    path = work / "mixed.pdf"
    path.write_bytes(pdf)
    shown = run(["qpdf", "--show-encryption", "--password=owner", str(path)])
    for what, method in (("stream", stream_method), ("string", string_method)):
        line = "%s encryption method: %s" % (what, QPDF_NAMES[method])
        assert line in shown, (name, shown)
    checked = run(["qpdf", "--check", "--password=user", str(path)])
    assert "No syntax or stream encoding errors found" in checked, (name, checked)
    plain = work / "plain-out.pdf"
    subprocess.run(["qpdf", "--password=user", "--decrypt", "--qdf", "--object-streams=disable",
                    str(path), str(plain)], check=True)
    decrypted = plain.read_bytes()
    assert b"(" + enc.NOTE + b")" in decrypted, name
    assert enc.CONTENT in decrypted, name


def main():
    version = run(["qpdf", "--version"]).splitlines()[0]
    lines = ["// Generated by make-crypt-filter-fixtures.py from files encrypted by " + version +
             "; do not edit.\n"]
    with tempfile.TemporaryDirectory() as tmp:
        for case in CASES:
            lines.append(fixture(*case, Path(tmp)))
    Path("CryptFilterFixtures.inc").write_text("".join(lines))


if __name__ == "__main__":
    main()
