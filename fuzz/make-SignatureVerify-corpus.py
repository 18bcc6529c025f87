#!/usr/bin/env python3
"""Writes the seed corpus of the SignatureVerify fuzz target into fuzz/corpus/SignatureVerify/:
small whole PDF files with one signature field whose value an independent signer (the
cryptography package, a detached PKCS#7 signature over the two byte ranges) signed, and copies
whose /ByteRange and /Contents are broken (negative, overlapping, past the end, a range that
leaves out more than /Contents) or of the wrong kind (/V a string, /ByteRange a name or three
numbers, /Contents a number, garbage instead of DER). Run with /usr/bin/python3."""
import datetime
import os
import re
import sys

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.hazmat.primitives.serialization import pkcs7
from cryptography.x509.oid import NameOID

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "SignatureVerify")
RESERVED = 3000
PLACEHOLDER = b"[0 0000000000 0000000000 0000000000]"


def document(value=b"5 0 R", signature=None):
    """Catalog, pages, one page, a merged field and widget whose /V is value, and object 5."""
    if signature is None:
        signature = (b"<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached"
                     b" /ByteRange " + PLACEHOLDER + b" /Contents <" + b"0" * (2 * RESERVED) +
                     b"> >>")
    return classic([
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /SigFlags 3 >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [4 0 R] >>",
        b"<< /FT /Sig /T (Approval) /Type /Annot /Subtype /Widget /Rect [10 10 90 40] /P 3 0 R"
        b" /V " + value + b" >>",
        signature,
    ])


def identity():
    key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Seed Signer")])
    now = datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc)
    cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name)
            .public_key(key.public_key()).serial_number(1).not_valid_before(now)
            .not_valid_after(now + datetime.timedelta(days=3650))
            .sign(key, hashes.SHA256()))
    return key, cert


def with_range(pdf, numbers):
    """The placeholder replaced by the numbers, as wide as before."""
    text = b"[" + b" ".join(b"%d" % n for n in numbers) + b"]"
    assert len(text) <= len(PLACEHOLDER)
    at = pdf.index(PLACEHOLDER)
    return pdf[:at] + text.ljust(len(PLACEHOLDER)) + pdf[at + len(PLACEHOLDER):]


def signed(key, cert):
    pdf = document()
    start = pdf.index(b"/Contents <") + len(b"/Contents ")
    end = pdf.index(b">", start) + 1
    pdf = with_range(pdf, [0, start, end, len(pdf) - end])
    data = pdf[:start] + pdf[end:]
    der = (pkcs7.PKCS7SignatureBuilder().set_data(data)
           .add_signer(cert, key, hashes.SHA256())
           .sign(serialization.Encoding.DER, [pkcs7.PKCS7Options.DetachedSignature, pkcs7.PKCS7Options.Binary]))
    digits = der.hex().encode()
    assert len(digits) <= 2 * RESERVED
    return pdf[:start + 1] + digits + pdf[start + 1 + len(digits):], (start, end)


def main():
    os.makedirs(OUT, exist_ok=True)
    key, cert = identity()
    good, (start, end) = signed(key, cert)
    size = len(good)
    rest = size - end
    current = re.search(rb"\[0 \d+ \d+ \d+\] *", good).group(0)

    def ranged(numbers):
        text = (b"[" + b" ".join(b"%d" % n for n in numbers) + b"]").ljust(len(current))
        return good.replace(current, text, 1)

    seeds = {
        "signed": good,
        "placeholder": document(),
        "negative": ranged([0, start, end, -rest]),
        "overlapping": ranged([0, end, start, rest]),
        "past-end": ranged([0, start, end, rest + 1000]),
        "short": ranged([0, start, end, rest - 1]),
        "wide-gap": ranged([0, start - 1, end, rest]),
        "not-from-zero": ranged([1, start - 1, end, rest]),
        "changed": good.replace(b"/MediaBox [0 0 100 100]", b"/MediaBox [0 0 100 101]", 1),
        "v-string": document(value=b"(not a dictionary)"),
        "byterange-name": document(signature=b"<< /Type /Sig /ByteRange /X /Contents <00> >>"),
        "byterange-three": document(signature=b"<< /Type /Sig /ByteRange [0 1 2] /Contents <00> >>"),
        "contents-number": document(signature=b"<< /Type /Sig /ByteRange [0 1 2 3] /Contents 5 >>"),
        "contents-garbage": ranged([0, start, end, rest]).replace(
            b"<3082", b"<ffff", 1),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name + ".pdf"), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
