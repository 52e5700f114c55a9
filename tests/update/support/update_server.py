#!/usr/bin/env python3
"""A small HTTP/1.0 server on 127.0.0.1 for the update tests.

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
Every request line and its headers are appended to ROOT/requests.log.
Prints "PORT <n>" once listening. Ends when its standard input closes, or after 120 s.
"""
import http.server
import os
import sys
import threading
import time

ROOT = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(ROOT, "requests.log"), "a") as log:
            log.write(self.requestline + "\n" + str(self.headers) + "\n")
        parts = self.path.split("/", 2)
        mode = parts[1] if len(parts) > 1 else ""
        name = parts[2] if len(parts) > 2 else ""
        if mode == "loop":
            self.send_response(302)
            self.send_header("Location", self.path)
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


def main():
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
