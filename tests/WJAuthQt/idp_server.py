#!/usr/bin/env python3
"""The workflow server's authentication service (".idp" requests) written apart from the
sign-in library and from the test hub.

python3-aiohttp (3.8.4) serves TLS on port 443 with the test certificate:
  POST /wj/auth/forgotpw.idp    answers the status given (--forgot-status, reason --reason)
  GET  /wj/auth/authreq.idp     answers the identity provider's address (--address) as text
  GET  /wj/auth/startsession.idp answers 410 ("Gone"): the code was used up
Each request is printed as one JSON line, as aiohttp reads it: method, path, the query and the
form decoded by aiohttp, the form's keys in their order, User-Agent and Content-Type. "ready" is
printed once listening; the server ends after --requests requests or 60 seconds.
"""

import argparse
import asyncio
import json
import ssl
import sys

from aiohttp import web


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--certificate", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--requests", type=int, default=1)
    parser.add_argument("--forgot-status", type=int, default=200)
    parser.add_argument("--reason", default=None)
    parser.add_argument("--address", default="https://idp.example/login")
    options = parser.parse_args()
    done = asyncio.Event()
    seen = []

    async def record(request):
        body = await request.read()
        form = {}
        order = []
        if request.content_type == "application/x-www-form-urlencoded":
            posted = await request.post()
            form = {key: posted[key] for key in posted}
            order = list(posted.keys())
        print(json.dumps({"method": request.method, "path": request.path,
                          "query": dict(request.query), "form": form, "order": order,
                          "raw": body.decode("utf-8", "replace"),
                          "ua": request.headers.get("User-Agent", ""),
                          "ctype": request.headers.get("Content-Type", "")}), flush=True)
        seen.append(request.path)
        if len(seen) >= options.requests:
            asyncio.get_running_loop().call_later(0.2, done.set)

    async def forgot(request):
        await record(request)
        return web.Response(status=options.forgot_status, reason=options.reason, text="")

    async def address(request):
        await record(request)
        return web.Response(text=options.address, content_type="text/plain")

    async def start_session(request):
        await record(request)
        return web.Response(status=410, reason="Gone", text="")

    async def serve():
        app = web.Application()
        app.router.add_post("/wj/auth/forgotpw.idp", forgot)
        app.router.add_get("/wj/auth/authreq.idp", address)
        app.router.add_get("/wj/auth/startsession.idp", start_session)
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(options.certificate, options.key)
        runner = web.AppRunner(app)
        await runner.setup()
        site = web.TCPSite(runner, None, 443, ssl_context=tls)
        await site.start()
        print("ready", flush=True)
        try:
            await asyncio.wait_for(done.wait(), 60)
        except asyncio.TimeoutError:
            print("timed out", flush=True)
        await runner.cleanup()

    asyncio.run(serve())
    return 0


if __name__ == "__main__":
    sys.exit(main())
