#!/usr/bin/env python3
"""Writes the seed corpus of the PKCS7Read fuzz target into fuzz/corpus/PKCS7Read/: detached
signatures over the target's fixed content made by the openssl tool (several digests, with and
without further certificates, one with signed attributes) plus one over other content."""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PKCS7Read")
CONTENT = b"signed content\n"


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        def p(name):
            return os.path.join(tmp, name)

        run("openssl", "req", "-x509", "-newkey", "rsa:1024", "-nodes", "-days", "2", "-subj",
            "/C=DE/O=Seed/OU=Fuzz/CN=Seed Signer", "-keyout", p("key.pem"), "-out", p("cert.pem"))
        run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
            "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=Other",
            "-keyout", p("ec-key.pem"), "-out", p("ec-cert.pem"))
        with open(p("content"), "wb") as f:
            f.write(CONTENT)
        with open(p("other"), "wb") as f:
            f.write(b"other content")
        seeds = [
            ("sha1", "key", "cert", "content", []),
            ("sha256", "key", "cert", "content", ["-certfile", p("ec-cert.pem")]),
            ("sha512", "ec-key", "ec-cert", "content", ["-noattr"]),
            ("sha256", "key", "cert", "other", ["-nocerts"]),
        ]
        for i, (digest, key, cert, content, extra) in enumerate(seeds):
            out = os.path.join(OUT, "seed-%d.der" % i)
            run("openssl", "smime", "-sign", "-binary", "-md", digest, "-signer",
                p(cert + ".pem"), "-inkey", p(key + ".pem"), "-in", p(content), "-outform",
                "DER", "-out", out, *extra)


if __name__ == "__main__":
    main()
