#!/usr/bin/python3
"""An HTTP(S) server on 127.0.0.1 for the download tests, on a port the system chooses.

Usage: release_server.py FOLDER PORT_FILE [CERT KEY]

Writes the port to PORT_FILE once it listens. The first path segment chooses how a file other
than VERSION is served from FOLDER: /plain/ as it is, /cut/ half of it under the whole size,
/html/ an HTML page with status 200, /loop/ a redirect to itself, /tofile/ a redirect to a
file:// URL, /stall/ a little of it and then nothing, /slow/ a kilobyte every tenth of a second.
"""

import http.server
import os
import ssl
import sys
import time

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body, length=None, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()

    def do_GET(self):
        _, mode, *rest = self.path.split("/")
        name = "/".join(rest)
        path = os.path.join(FOLDER, name)
        if mode == "loop":
            return self.send(302, b"", headers=[("Location", self.path)])
        if mode == "tofile":
            return self.send(302, b"", headers=[("Location", "file:///etc/passwd")])
        if ".." in rest or not os.path.isfile(path):
            body = b"<html><body>Not Found</body></html>"
            self.send(404, body)
            return self.wfile.write(body)
        with open(path, "rb") as file:
            body = file.read()
        if mode == "plain" or rest[-1] == "VERSION":
            self.send(200, body)
            self.wfile.write(body)
        elif mode == "cut":
            self.send(200, body)
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
        elif mode == "html":
            page = b"<!DOCTYPE html><html><body><h1>Error</h1></body></html>"
            self.send(200, page, headers=[("Content-Type", "text/html")])
            self.wfile.write(page)
        elif mode == "stall":
            self.send(200, body)
            self.wfile.write(body[:100])
            self.wfile.flush()
            time.sleep(30)
        elif mode == "slow":
            self.send(200, body)
            for start in range(0, len(body), 1024):
                self.wfile.write(body[start:start + 1024])
                self.wfile.flush()
                time.sleep(0.1)
        else:
            self.send(404, b"")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 4:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(sys.argv[2] + ".tmp", "w") as port:
    port.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
