#!/usr/bin/env python3
"""A small HTTP/1.0 server on 127.0.0.1 for the update tests.

Usage: update_server.py ROOT [--tls CERT KEY]
With --tls it speaks HTTPS with the PEM certificate chain CERT and its private key KEY.

Serves the files of ROOT under /<mode>/<name>; the mode picks how the answer misbehaves:
  files     the file with its Content-Length
  nolength  the file without a Content-Length header
  short     a Content-Length 100 bytes larger than what is sent
  long      a Content-Length half of what is sent
  badlength a Content-Length that is not a number
  redirect  302 to /files/<name>
  loop      302 to itself
  stall     the headers of the file, then nothing
  stallsig  the file as "files" does, but a name ending in ".sig" as "stall" does
  tohttp    302 to http://127.0.0.1:<port>/files/<name>, a downgrade; the port is this
            server's own unless the query gives another (?port=N)
Every request line and its headers are appended to ROOT/requests.log.
Prints "PORT <n>" once listening. Ends when its standard input closes, or after 120 s.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

ROOT = ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(ROOT, "requests.log"), "a") as log:
            log.write(self.requestline + "\n" + str(self.headers) + "\n")
        address = urllib.parse.urlsplit(self.path)
        parts = address.path.split("/", 2)
        mode = parts[1] if len(parts) > 1 else ""
        name = parts[2] if len(parts) > 2 else ""
        if mode == "loop":
            self.send_response(302)
            self.send_header("Location", self.path)
            self.end_headers()
            return
        if mode == "tohttp":
            port = urllib.parse.parse_qs(address.query).get("port", [""])[0]
            if not port.isdigit():
                port = str(self.server.server_address[1])
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%s/files/%s" % (port, name))
            self.end_headers()
            return
        if mode == "redirect":
            self.send_response(302)
            self.send_header("Location", "/files/" + name)
            self.end_headers()
            return
        path = os.path.join(ROOT, name)
        if "/" in name or ".." in name or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if mode == "stallsig":
            mode = "stall" if name.endswith(".sig") else "files"
        if mode == "files" or mode == "stall":
            self.send_header("Content-Length", str(len(body)))
        elif mode == "short":
            self.send_header("Content-Length", str(len(body) + 100))
        elif mode == "long":
            self.send_header("Content-Length", str(len(body) // 2))
        elif mode == "badlength":
            self.send_header("Content-Length", "12x")
        self.end_headers()
        self.wfile.flush()
        if mode == "stall":
            time.sleep(30)
            return
        self.wfile.write(body)


class TlsServer(http.server.ThreadingHTTPServer):
    """Does the TLS handshake on the connection's own thread, so that a client that fails it
    (an untrusted certificate) does not hold up the others."""

    def __init__(self, address, context):
        super().__init__(address, Handler)
        self.context = context

    def finish_request(self, request, client_address):
        try:
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(connection, client_address)
            # The client reads to the end of the connection: close_notify marks a clean end.
            connection.settimeout(2)
            connection.unwrap()
        except (ssl.SSLError, OSError):
            pass
        finally:
            connection.close()


def main():
    global ROOT
    arguments = argparse.ArgumentParser()
    arguments.add_argument("root")
    arguments.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    options = arguments.parse_args()
    ROOT = options.root
    if options.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.tls[0], options.tls[1])
        server = TlsServer(("127.0.0.1", 0), context)
    else:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends with its test: when standard input closes, or at the latest after two minutes.
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    watcher.join(120)
    os._exit(0)


if __name__ == "__main__":
    main()
