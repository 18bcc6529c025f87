#!/usr/bin/python3
"""An independent client of the middleware server's direct blocks, written from the block table
and the packed-form tables alone (socket, struct, zlib, gzip; nothing of our code).

Usage: block-client.py PORT. The server must offer "Echo" (answers P1). Prints "ok" and exits 0
when every check passes; otherwise prints the failed check and exits 1.
"""

import gzip
import socket
import struct
import sys
import zlib

TAG_UINT8, TAG_UINT16, TAG_UINT32, TAG_BOOL, TAG_BLOCK = 5, 6, 7, 9, 15
INDEX_ANY, INDEX_STRING, INDEX_DICT = 64, 65, 69
ANY_BOOL, ANY_UINT32, ANY_OBJECT = 10, 8, 18
LIMIT = 20971520


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def check(condition, text):
    if not condition:
        fail(text)


def pack_string(text):
    units = text.encode("utf-16-be")
    return (bytes([INDEX_STRING, TAG_UINT32]) + struct.pack(">I", len(units) // 2) +
            bytes([TAG_BLOCK]) + struct.pack(">I", len(units)) + units)


def pack_any_string(text):
    return bytes([INDEX_ANY, TAG_UINT8, ANY_OBJECT]) + pack_string(text)


def pack_any_bool(value):
    return bytes([INDEX_ANY, TAG_UINT8, ANY_BOOL, TAG_BOOL, 1 if value else 0])


def pack_request(method, parameters=(), zipped=False):
    entries = [("M", pack_any_string(method))]
    for number, value in enumerate(parameters, 1):
        entries.append(("P%d" % number, value))
    if zipped:
        entries.append(("PZIPPED", pack_any_bool(True)))
    out = bytes([INDEX_DICT, TAG_UINT32]) + struct.pack(">I", len(entries))
    for key, value in entries:
        out += pack_string(key) + value
    return out


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, count):
        check(self.at + count <= len(self.data), "packed value runs past its block")
        part = self.data[self.at:self.at + count]
        self.at += count
        return part

    def byte(self):
        return self.take(1)[0]

    def expect(self, value, what):
        got = self.byte()
        check(got == value, "%s: tag %d, expected %d" % (what, got, value))

    def string(self):
        self.expect(INDEX_STRING, "string")
        self.expect(TAG_UINT32, "string length")
        count = struct.unpack(">I", self.take(4))[0]
        self.expect(TAG_BLOCK, "string units")
        size = struct.unpack(">I", self.take(4))[0]
        check(size == 2 * count, "string unit count")
        return self.take(size).decode("utf-16-be")

    def any(self):
        self.expect(INDEX_ANY, "any")
        self.expect(TAG_UINT8, "any type code")
        code = self.byte()
        if code == ANY_OBJECT:
            return self.string()
        if code == ANY_UINT32:
            self.expect(TAG_UINT32, "unsigned value")
            return struct.unpack(">I", self.take(4))[0]
        if code == ANY_BOOL:
            self.expect(TAG_BOOL, "boolean value")
            return self.byte() != 0
        fail("any type code %d not expected here" % code)


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        part = conn.recv(min(count - len(data), 1 << 20))
        if not part:
            return None
        data += part
    return data


def read_block(conn):
    head = read_exactly(conn, 4)
    if head is None:
        return None
    body = read_exactly(conn, struct.unpack(">I", head)[0])
    check(body is not None, "block cut short")
    return body


def connect(port):
    conn = socket.create_connection(("127.0.0.1", port), timeout=20)
    greeting = Reader(read_block(conn))
    greeting.expect(TAG_UINT16, "greeting major")
    check(struct.unpack(">H", greeting.take(2))[0] == 1, "greeting major 1")
    greeting.expect(TAG_UINT16, "greeting minor")
    check(struct.unpack(">H", greeting.take(2))[0] == 0, "greeting minor 0")
    check(greeting.string() == "ZQMD", "greeting names ZQMD")
    return conn


def call(conn, body):
    conn.sendall(struct.pack(">I", len(body)) + body)
    reply = read_block(conn)
    check(reply is not None, "reply expected")
    return reply


def plain_value(reply):
    reader = Reader(reply)
    reader.expect(TAG_BOOL, "success flag")
    check(reader.byte() == 1, "success")
    value = reader.any()
    check(reader.at == len(reply), "nothing after the reply")
    return value


def main():
    port = int(sys.argv[1])
    conn = connect(port)
    for method, expected in (("GetServerVersion", "22.1.0"), ("GetVersionLabel", "22.07"),
                             ("GetBuildNumber", "158"), ("GetNumberConnections", 1)):
        got = plain_value(call(conn, pack_request(method)))
        check(got == expected, "%s answered %r, expected %r" % (method, got, expected))

    # A compressed success: the text "11", then one gzip member holding the packed result.
    text = "compressible " * 3000
    reply = call(conn, pack_request("Echo", [pack_any_string(text)], zipped=True))
    reader = Reader(reply)
    check(reader.string() == "11", "compressed reply starts with 11")
    member = reply[reader.at:]
    check(member[:2] == b"\x1f\x8b", "gzip magic")
    unzipped = gzip.decompress(member)
    inner = Reader(unzipped)
    check(inner.any() == text, "decompressed result")
    check(inner.at == len(unzipped), "nothing after the decompressed result")
    # One member only: a raw gzip decoder stops at its end with nothing left over.
    decoder = zlib.decompressobj(31)
    decoder.decompress(member)
    check(decoder.eof and decoder.unused_data == b"", "exactly one gzip member")

    # A request of exactly the largest length is read and answered.
    empty = len(pack_request("Echo", [pack_any_string("")]))
    extra = []
    if (LIMIT - empty) % 2:
        extra = [pack_any_bool(True)]
        empty = len(pack_request("Echo", [pack_any_string("")] + extra))
    body = pack_request("Echo", [pack_any_string("a" * ((LIMIT - empty) // 2))] + extra)
    check(len(body) == LIMIT, "request of exactly %d bytes" % LIMIT)
    check(len(plain_value(call(conn, body))) == (LIMIT - empty) // 2, "largest request echoed")

    # One byte more, and a length of zero: the server closes the connection, sending nothing.
    for length in (LIMIT + 1, 0):
        bad = connect(port)
        bad.sendall(struct.pack(">I", length))
        check(bad.recv(1) == b"", "length %d closes the connection" % length)
        bad.close()
    conn.close()
    print("ok")


if __name__ == "__main__":
    main()
