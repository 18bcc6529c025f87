#!/usr/bin/python3
"""Independent model of the packed form: builds the expected bytes the data-stream tests hold
(scalars and floats through Python's struct, strings through its UTF-16 codec, dictionaries in
their bucket order from the string hash) and writes the PackedValue fuzz seeds when given a
folder. Run it and compare with the tables in ZQ_TDataStreamTest.cpp."""

import struct
import sys
import os


def u8(v): return b"\x05" + struct.pack(">B", v)
def u32(v): return b"\x07" + struct.pack(">I", v)
def i32(v): return b"\x03" + struct.pack(">i", v)
def boolean(v): return b"\x09" + (b"\x01" if v else b"\x00")
def f32(v): return b"\x0b" + struct.pack(">f", v)
def f64(v): return b"\x0c" + struct.pack(">d", v)
def head(tag, name): return bytes([tag]) + struct.pack(">I", len(name)) + name.encode()


def string(s):
    units = s.encode("utf-16-be")
    return b"\x41" + u32(len(units) // 2) + b"\x0f" + struct.pack(">I", len(units)) + units


def named(name, body): return head(13, name) + body + b"\xff"
def section(name, body): return head(14, name) + body + b"\xff"


# Any: index 64, its code as a ZQ_TUInt8 item, then the value.
def any_of(code, item=b""): return b"\x40" + u8(code) + item
def any_i32(v): return any_of(4, i32(v))
def any_u32(v): return any_of(8, u32(v))
def any_str(s): return any_of(18, string(s))
def any_obj(item): return any_of(18, item)


def stack_entry(function, file, line):
    return named("ZQ_TStackEntry", string(function) + string(file) + u32(line))


def list_of(items): return b"\x47" + u32(len(items)) + b"".join(items)


def exception(name, bases, stack, message, detail=any_of(0)):
    body = list_of([any_obj(e) for e in stack]) + string(message) + detail
    for base in reversed(bases):
        body = section(base, body)
    return named(name, body)


def string_hash(text, seed=0):
    units = text.encode("utf-16-be")
    h = 0
    for i in range(0, len(units), 2):
        u = units[i] << 8 | units[i + 1]
        h = ((((h * 65521) & 0xFFFFFFFF) << (seed % 32)) + u) & 0xFFFFFFFF
    return h


def dict_order(keys):
    """Keys in visiting order after inserting them in this order into a new dictionary."""
    count = 8
    buckets = [[] for _ in range(count)]
    entries = 0
    for key in keys:
        if entries >= count and count < 8192:
            new = min(2 * count, 8192)
            nb = [[] for _ in range(new)]
            for b in range(count - 1, -1, -1):
                for k in buckets[b]:
                    nb[string_hash(k) % new].insert(0, k)
            buckets, count = nb, new
        buckets[string_hash(key) % count].insert(0, key)
        entries += 1
    return [k for b in range(count - 1, -1, -1) for k in buckets[b]], count


def dict_of(pairs):
    order, _ = dict_order([k for k, _ in pairs])
    values = dict(pairs)
    return b"\x45" + u32(len(order)) + b"".join(string(k) + values[k] for k in order)


def array_of(low, end, low_fixed, high_fixed, items):
    return (b"\x46" + i32(low) + i32(end) + boolean(low_fixed) + boolean(high_fixed) +
            b"".join(items))


def data_block(data):
    body = u32(len(data)) + (b"\x0f" + struct.pack(">I", len(data)) + data if data else b"")
    return named("ZQ_TDataBlock", body)


def request():
    return dict_of([("M", any_str("Login")), ("P1", any_str("user")), ("P2", any_i32(7)),
                    ("P3", any_obj(dict_of([("x", any_u32(1))])))])


CASES = [
    ("string ab", string("ab")),
    ("string empty", string("")),
    ("any int32 -2", any_i32(-2)),
    ("any string ab", any_str("ab")),
    ("any illegal", any_of(0)),
    ("any double 1.0", any_of(13, f64(1.0))),
    ("list of 1 and ab", list_of([any_i32(1), any_str("ab")])),
    ("exception ZQ_EZipIOError", exception(
        "ZQ_EZipIOError", ["ZQ_EZipStreamException", "ZQ_EStreamException", "ZQ_EException"],
        [stack_entry("", "", 0)], "")),
    ("data block 3", data_block(b"\x01\x02\x03")),
    ("data block empty", data_block(b"")),
    ("dict a=1 e=2 i=3", dict_of([("a", any_i32(1)), ("e", any_i32(2)), ("i", any_i32(3))])),
    ("array -1..1 hole", array_of(-1, 2, False, False, [any_i32(5), any_of(0), any_str("x")])),
    ("request", request()),
]

FLOATS = [1.0, -2.5, 0.1, 3.4028234663852886e38, 1.1754943508222875e-38, -7.25, 65504.0,
          1e-10, 123456.789]
DOUBLES = [1.0, -2.5, 0.1, 1.7976931348623157e308, 2.2250738585072014e-308, -1e-300, 1e300,
           3.141592653589793, 6.02214076e23]

if __name__ == "__main__":
    for name, data in CASES:
        print('    {"%s", "%s"},' % (name, data.hex(" ")))
    print("floats")
    for v in FLOATS:
        f = struct.unpack(">f", struct.pack(">f", v))[0]
        print("    {%sF, 0x%sU}," % (repr(f), struct.pack(">f", f).hex().upper()))
    print("doubles")
    for v in DOUBLES:
        print("    {%s, 0x%sULL}," % (repr(v), struct.pack(">d", v).hex().upper()))
    print("dict growth", [dict_order([chr(97 + i) for i in range(n)])[1] for n in (8, 9, 16, 17)])
    if len(sys.argv) > 1:
        os.makedirs(sys.argv[1], exist_ok=True)
        for name, data in CASES:
            with open(os.path.join(sys.argv[1], name.replace(" ", "_")), "wb") as f:
                f.write(data)
