"""Writes the seeds of the MetadataStreamVisitors fuzz target: the XMPPacket seeds and the
packets of the metadata-stream test fixtures (tests/visitors/structure/make_metadata_fixtures.py).
Run from the repository root with /usr/bin/python3 (pikepdf)."""
import glob
import os
import shutil
import subprocess
import tempfile

target = 'fuzz/corpus/MetadataStreamVisitors'
os.makedirs(target, exist_ok=True)
for seed in sorted(glob.glob('fuzz/corpus/XMPPacket/*')):
    shutil.copy(seed, os.path.join(target, os.path.basename(seed)))
with tempfile.TemporaryDirectory() as folder:
    subprocess.run(['/usr/bin/python3', 'tests/visitors/structure/make_metadata_fixtures.py',
                    folder], check=True)
    for packet in sorted(glob.glob(os.path.join(folder, '*.xmp'))):
        shutil.copy(packet, os.path.join(target, 'fixture-' + os.path.basename(packet)))
