#!/usr/bin/env python3
"""An event broker's websocket written apart from the listener and from the test hub.

python3-websockets (10.4) serves TLS on the port given with the test certificate. The upgrade
request must name the path "/wj/eventbrokerevents", the expected "User-Agent" and the expected
"QuarrandHub-Session" line; else it is refused with 403. On each connection the first message must
be the listener's filters, {"M": "SetFilters", "P1": [...]}. The first connection then gets the
events Seq 1 to 5 (whole, zlib-compressed, in three pieces, compressed in two pieces with bit 2
on the last piece only, with header bits 3-7 set), waits for a ping and closes with 1000; the
second gets Seq 6 and waits for the listener to close. Events are packed by a struct-based
encoder of the packed form (tagged big-endian items; a dictionary is index 69, a count, then
string keys, index 65, and any values, index 64). Each check prints one line; "ready" is printed
once listening.
"""

import argparse
import asyncio
import ssl
import struct
import sys
import zlib

import websockets
import websockets.legacy.server

TAG_INT32, TAG_UINT8, TAG_UINT32, TAG_BLOCK = 3, 5, 7, 15
INDEX_ANY, INDEX_STRING, INDEX_DICT = 64, 65, 69
ANY_INT32 = 4


def pack_string(text):
    units = text.encode("utf-16-be")
    return (struct.pack(">BBI", INDEX_STRING, TAG_UINT32, len(units) // 2)
            + struct.pack(">BI", TAG_BLOCK, len(units)) + units)


def pack_any_int32(value):
    return struct.pack(">BBBBi", INDEX_ANY, TAG_UINT8, ANY_INT32, TAG_INT32, value)


def pack_event(seq):
    return (struct.pack(">BBI", INDEX_DICT, TAG_UINT32, 1) + pack_string("Seq")
            + pack_any_int32(seq))


def message(kind, compressed, payload, extra=0):
    return bytes([(kind & 3) | (4 if compressed else 0) | extra]) + payload


def cut(data, count):
    step = -(-len(data) // count)
    return [data[i:i + step] for i in range(0, len(data), step)]


def say(line):
    print(line, flush=True)


class CountingProtocol(websockets.legacy.server.WebSocketServerProtocol):
    pings = None

    async def pong(self, data=b""):
        # Called for every ping the peer sends.
        if CountingProtocol.pings is not None:
            CountingProtocol.pings.set()
        await super().pong(data)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--certificate", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--agent", required=True)
    parser.add_argument("--session", required=True)
    arguments = parser.parse_args()

    CountingProtocol.pings = asyncio.Event()
    connections = []
    finished = asyncio.Event()

    async def check_upgrade(path, headers):
        problems = []
        if path != "/wj/eventbrokerevents":
            problems.append("path " + path)
        if headers.get("User-Agent") != arguments.agent:
            problems.append("user agent " + str(headers.get("User-Agent")))
        if headers.get("QuarrandHub-Session") != arguments.session:
            problems.append("session " + str(headers.get("QuarrandHub-Session")))
        if problems:
            say("upgrade refused: " + ", ".join(problems))
            return (403, [], b"refused\n")
        say("upgrade ok")
        return None

    async def serve(ws, path):
        connections.append(ws)
        first = await asyncio.wait_for(ws.recv(), 10)
        if isinstance(first, bytes) and pack_string("SetFilters") in first and \
                pack_string("M") in first and pack_string("P1") in first:
            say("filters ok")
        else:
            say("filters wrong: " + repr(first))
        if len(connections) == 1:
            seq4 = zlib.compress(pack_event(4))
            messages = [message(0, False, pack_event(1)),
                        message(0, True, zlib.compress(pack_event(2)))]
            pieces = cut(pack_event(3), 3)
            messages += [message(1, False, pieces[0]), message(2, False, pieces[1]),
                         message(3, False, pieces[2])]
            pieces = cut(seq4, 2)
            messages += [message(1, False, pieces[0]), message(3, True, pieces[1])]
            messages.append(message(0, False, pack_event(5), 0xF8))
            for data in messages:
                await ws.send(data)
            try:
                await asyncio.wait_for(CountingProtocol.pings.wait(), 15)
                say("ping")
            except asyncio.TimeoutError:
                say("no ping")
            await ws.close(code=1000)
            say("closed 1000")
        else:
            await ws.send(message(0, False, pack_event(6)))
            try:
                await asyncio.wait_for(ws.wait_closed(), 15)
                say("listener closed %d" % ws.close_code)
            except asyncio.TimeoutError:
                say("listener did not close")
            finished.set()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(arguments.certificate, arguments.key)
    async with websockets.serve(serve, "127.0.0.1", arguments.port, ssl=context,
                                process_request=check_upgrade,
                                create_protocol=CountingProtocol, ping_interval=None):
        say("ready")
        try:
            await asyncio.wait_for(finished.wait(), 40)
        except asyncio.TimeoutError:
            say("timed out")
    return 0


if __name__ == "__main__":
    sys.exit(asyncio.run(main()))
