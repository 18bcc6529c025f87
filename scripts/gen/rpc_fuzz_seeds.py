#!/usr/bin/python3
"""Writes the seed corpora of the RpcResponse and RpcReplyBlock fuzz targets.

The replies are packed by hand from the packed form's tables (tags, pack indexes 64 any, 65
string, 71 list; big-endian lengths), independently of the client's code: current bodies (a
boolean, then the reply any), legacy ones (a status string "1", "11" with a gzip member, "0"), a
server failure, and a few broken forms.

Usage: rpc_fuzz_seeds.py [fuzz/corpus folder]
"""
import gzip
import os
import struct
import sys


def u8(v): return bytes([5, v])
def u16(v): return bytes([6]) + struct.pack(">H", v)
def u32(v): return bytes([7]) + struct.pack(">I", v)
def boolean(v): return bytes([9, 1 if v else 0])


def string(text):
    units = text.encode("utf-16-be")
    return bytes([65]) + u32(len(units) // 2) + bytes([15]) + struct.pack(">I", len(units)) + units


def name(first, text):
    return bytes([first]) + struct.pack(">I", len(text)) + text.encode("ascii")


def any_string(text): return bytes([64]) + u8(18) + string(text)
def any_bool(v): return bytes([64]) + u8(10) + boolean(v)
def any_null(): return bytes([64]) + u8(1)


def any_exception(cls, bases, message):
    out = bytes([64]) + u8(18) + name(13, cls)
    for base in bases:
        out += name(14, base)
    out += bytes([71]) + u32(1) + bytes([64]) + u8(18) + name(13, "ZQ_TStackEntry")
    out += string("") + string("server") + u32(7) + bytes([255])
    out += string(message) + any_null()
    return out + bytes([255]) * (len(bases) + 1)


BODIES = {
    "ok_string": boolean(True) + any_string("22.1.0"),
    "ok_bool": boolean(True) + any_bool(True),
    "failure_server_not_found": boolean(False) + any_exception(
        "ZQM_EServerNotFound", ["ZQM_EException", "ZQ_EException"], "gone"),
    "failure_wrong_configuration": boolean(False) + any_exception(
        "ZQM_EWrongConfiguration",
        ["ZQM_EServerCouldNotStart", "ZQM_EException", "ZQ_EException"], "bad"),
    "failure_not_an_exception": boolean(False) + any_string("no exception"),
    "legacy_1": string("1") + any_string("legacy"),
    "legacy_11_compressed": string("11") + gzip.compress(any_string("legacy"), mtime=0),
    "legacy_0": string("0") + any_exception("ZQM_ETryAgain", ["ZQM_EException", "ZQ_EException"],
                                            "later"),
    "truncated": (boolean(True) + any_string("cut"))[:-3],
}


def block(body): return struct.pack(">I", len(body)) + body


def response(body, head=b"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"):
    return head + b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "corpus")
    seeds = {"RpcReplyBlock": {}, "RpcResponse": {}}
    for key, body in BODIES.items():
        seeds["RpcReplyBlock"][key] = block(body)
        seeds["RpcResponse"][key] = response(body)
    seeds["RpcReplyBlock"]["length_over_limit"] = b"\x04\x00\x00\x01\x09\x01"
    seeds["RpcResponse"]["lf_lower_case_length"] = (
        b"HTTP/1.1 200 OK\ncontent-length: 9\n\n" + boolean(True) + any_bool(False)[:7])
    seeds["RpcResponse"]["lone_cr"] = b"HTTP/1.1 200 OK\rContent-Length: 2\r\r" + boolean(True)
    seeds["RpcResponse"]["busy"] = b"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nbusy"
    seeds["RpcResponse"]["no_length"] = b"HTTP/1.1 200 OK\r\n\r\n"
    for target, files in seeds.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for key, data in files.items():
            with open(os.path.join(folder, key), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
