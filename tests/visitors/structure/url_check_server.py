"""Loopback servers for the URL check's tests, until killed.

Writes "<http port> <silent port>" into the file given as first argument once both listen, and
appends one line per request to the log given as second argument: the request line, then the
Proxy-Authorization header ("-" without one). Paths: /ok answers 200, /missing 404, /moved 301
to /never (which must never be asked for). The silent port accepts connections and never
answers.
"""
import http.server
import os
import socket
import sys
import threading

port_file, log_file = sys.argv[1], sys.argv[2]
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        with lock, open(log_file, "a") as log:
            log.write("%s %s\n" % (self.requestline, self.headers.get("Proxy-Authorization", "-")))
        path = self.path.split("127.0.0.1")[-1] if "://" in self.path else self.path
        path = path[path.find("/"):] if "/" in path else path
        if path.endswith("/moved"):
            self.send_response(301)
            self.send_header("Location", "/never")
        elif path.endswith("/missing"):
            self.send_response(404)
        else:
            self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_HEAD = answer
    do_GET = answer

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
silent = socket.socket()
silent.bind(("127.0.0.1", 0))
silent.listen(8)
held = []


def hold():
    while True:
        connection, _ = silent.accept()
        held.append(connection)


threading.Thread(target=hold, daemon=True).start()
with open(port_file + ".tmp", "w") as out:
    out.write("%d %d\n" % (server.server_address[1], silent.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
