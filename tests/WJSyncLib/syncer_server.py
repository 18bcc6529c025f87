#!/usr/bin/env python3
"""The resource syncer's local HTTP service written apart from the syncer client and from the
scripted syncer of the C++ tests.

python3-aiohttp (3.8.4) serves plain HTTP on 127.0.0.1 at --port (0: a free port), keeping
connections alive by its own rules:
  GET /syncer/getCacheMap     answers the JSON object {"Varlune": "/cache/varlune", "n": 3}
  GET /syncer/syncResource    answers the resource path of the query as text
  anything else               answers 404 ("no such endpoint")
--close-after N answers the N-th request (1 = the first) with "Connection: close" and closes.
"ready <port>" is printed once listening; then each request as one JSON line: method, path,
the query decoded by aiohttp, the client's port (one per connection), Host, User-Agent and the
session header. The server ends after --requests requests or 60 seconds.
"""

import argparse
import asyncio
import json
import sys

from aiohttp import web


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--requests", type=int, default=2)
    parser.add_argument("--close-after", type=int, default=0)
    options = parser.parse_args()
    done = asyncio.Event()
    seen = []

    def record(request):
        peer = request.transport.get_extra_info("peername") if request.transport else None
        print(json.dumps({"method": request.method, "path": request.path,
                          "query": dict(request.query),
                          "peer": peer[1] if peer else 0,
                          "host": request.headers.get("Host", ""),
                          "ua": request.headers.get("User-Agent", ""),
                          "session": request.headers.get("QuarrandHub-Session", "")}),
              flush=True)
        seen.append(request.path)
        if len(seen) >= options.requests:
            asyncio.get_running_loop().call_later(0.2, done.set)

    def answer(request, response):
        if options.close_after and len(seen) == options.close_after:
            response.force_close()
            response.headers["Connection"] = "close"
        return response

    async def cache_map(request):
        record(request)
        return answer(request, web.json_response({"Varlune": "/cache/varlune", "n": 3}))

    async def sync_resource(request):
        record(request)
        return answer(request, web.Response(text=request.query.get("resourcePath", "")))

    async def missing(request):
        record(request)
        return answer(request, web.Response(status=404, text="no such endpoint"))

    async def serve():
        app = web.Application()
        app.router.add_get("/syncer/getCacheMap", cache_map)
        app.router.add_get("/syncer/syncResource", sync_resource)
        app.router.add_route("*", "/{tail:.*}", missing)
        runner = web.AppRunner(app)
        await runner.setup()
        site = web.TCPSite(runner, "127.0.0.1", options.port)
        await site.start()
        port = site._server.sockets[0].getsockname()[1]
        print("ready %d" % port, flush=True)
        try:
            await asyncio.wait_for(done.wait(), 60)
        except asyncio.TimeoutError:
            print("timed out", flush=True)
        await runner.cleanup()

    asyncio.run(serve())
    return 0


if __name__ == "__main__":
    sys.exit(main())
