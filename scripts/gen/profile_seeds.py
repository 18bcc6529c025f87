#!/usr/bin/python3
"""Writes two profile files with pikepdf and OpenSSL, writers other than ours, into a folder:

plain.vpp   a version-3.0 profile named "Plain" with category 101 switched on, one item record
            and an empty list "0" in category 113
locked.vpp  the same profile named "Guarded", locked (mode 1) with the password
            "Secret7Secret7xy": "Epw" is RC4 of the password under itself, "Eal" the unlocked
            profile file enciphered with RC4 under "Epw", "Emd5" MD5 of "1", "Epw" and "Eal"

They serve the profile tests and seed the fuzz corpus fuzz/corpus/ProfileFile:
    /usr/bin/python3 scripts/gen/profile_seeds.py fuzz/corpus/ProfileFile
"""
import decimal
import hashlib
import io
import os
import subprocess
import sys

import pikepdf

PASSWORD = b"Secret7Secret7xy"


def rc4(data, key):
    # OpenSSL's RC4 takes 128-bit keys: the password has sixteen bytes.
    return subprocess.run(
        ["openssl", "enc", "-rc4", "-nosalt", "-K", key.hex(),
         "-provider", "legacy", "-provider", "default"],
        input=data, capture_output=True, check=True).stdout


def stream(pdf, data):
    return pdf.make_stream(data)


def profile_file(name, lock=None):
    """The profile file as bytes; lock is (mode, check value, payload) for the locked form."""
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(500, 500))
    info = pdf.make_indirect(pikepdf.Dictionary(
        Name=pikepdf.String(name), LastChanged=pikepdf.String("D:20240102030405Z")))
    data = pdf.make_indirect(pikepdf.Dictionary())
    profile = pikepdf.Dictionary(
        Type=pikepdf.Name.JobProfile, Creator=pikepdf.Name.Varlune,
        Version=decimal.Decimal("3.00004"), Info=info, Data=data)
    if lock is None:
        category = pikepdf.Dictionary(On=pikepdf.String("1"), Items=pikepdf.Array(
            [pikepdf.Dictionary({"/100000": 5, "/100004": 1})]))
        data[pikepdf.Name("/101")] = category
        data[pikepdf.Name("/113")] = pikepdf.Dictionary({"/0": pikepdf.Array()})
    else:
        mode, check_value, payload = lock
        profile.Elm = mode
        profile.Epw = stream(pdf, check_value)
        profile.Eal = stream(pdf, payload)
        digest = hashlib.md5(b"%d" % mode + check_value + payload).digest()
        profile.Emd5 = stream(pdf, digest)
    pdf.Root[pikepdf.Name("/TOLK:Ostrivo")] = pdf.make_indirect(
        pikepdf.Dictionary(JobProfile3=pdf.make_indirect(profile)))
    out = io.BytesIO()
    pdf.save(out, static_id=True)
    return out.getvalue()


def main(folder):
    with open(os.path.join(folder, "plain.vpp"), "wb") as out:
        out.write(profile_file("Plain"))
    check_value = rc4(PASSWORD, PASSWORD)
    payload = rc4(profile_file("Guarded"), check_value)
    with open(os.path.join(folder, "locked.vpp"), "wb") as out:
        out.write(profile_file("Guarded", (1, check_value, payload)))


if __name__ == "__main__":
    main(sys.argv[1])
