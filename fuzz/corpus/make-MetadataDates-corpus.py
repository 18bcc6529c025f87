"""Writes the seeds of the MetadataDates fuzz target: an Info date text, a line feed and an XMP
date text (as the document model hands it on), for the zone, fraction and malformed cases of the
metadata consistency dates."""
import os

target = 'fuzz/corpus/MetadataDates'
os.makedirs(target, exist_ok=True)
SEEDS = {
    'same-instant': "D:20240105120000+02'00'\nD:20240105100000Z",
    'other-instant': "D:20240105120000+02'00'\nD:20240105100000+02'00'",
    'no-offset': 'D:20240105120000\nD:20240105120000Z',
    'west': "D:20240105120000-05'30'\nD:20240105173000Z",
    'year-boundary': "D:20231231230000-01'00'\nD:20240101000000Z",
    'not-a-date': 'yesterday\nD:20200101000000Z',
    'five-digit-year': 'D:191240105120000\nD:20240105120000Z',
    'short': 'D:2024\nD:2024',
    'empty-xmp': 'D:20240105120000Z\n',
    'huge-zone': "D:20240105120000+99'99'\nD:99991231235959Z",
}
for name, text in SEEDS.items():
    with open(os.path.join(target, name + '.txt'), 'wb') as out:
        out.write(text.encode('latin-1'))
