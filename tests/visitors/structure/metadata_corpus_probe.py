"""Prints, for every PDF below the folder given as argument that has XML metadata streams (a
/Type /Metadata /Subtype /XML stream anywhere), one line:

    <path relative to the folder> <streams> <with /Filter> <rejected by xmllint> <header attr>

The packets are read with pikepdf through their filters; xmllint --noout judges each packet (XMP
needs namespace-well-formed XML: a namespace error rejects the packet too);
the last count is of packets whose first "<?xpacket " header (up to its "?>", or 1024 bytes when
it is never closed) holds "bytes=" or "encoding=". Files pikepdf cannot read are left out.
"""
import os
import subprocess
import sys

import pikepdf

root = sys.argv[1]


def header_attributes(data):
    start = data.find(b'<?xpacket ')
    if start < 0:
        return False
    rest = data[start + 10:]
    end = rest.find(b'?>')
    attributes = rest[:end] if end >= 0 else rest[:1024]
    return b'bytes=' in attributes or b'encoding=' in attributes


for folder, _, names in sorted(os.walk(root)):
    for name in sorted(names):
        if not name.endswith('.pdf'):
            continue
        path = os.path.join(folder, name)
        try:
            pdf = pikepdf.open(path)
            streams = [o for o in pdf.objects if isinstance(o, pikepdf.Stream)
                       and o.get('/Type') == pikepdf.Name.Metadata
                       and o.get('/Subtype') == pikepdf.Name.XML]
            counts = [len(streams), 0, 0, 0]
            for stream in streams:
                data = stream.read_bytes()
                counts[1] += '/Filter' in stream
                lint = subprocess.run(['xmllint', '--noout', '--nonet', '-'], input=data,
                                      capture_output=True)
                counts[2] += lint.returncode != 0 or b'namespace error' in lint.stderr
                counts[3] += header_attributes(data)
        except Exception:
            continue
        if counts[0]:
            print(os.path.relpath(path, root), *counts)
