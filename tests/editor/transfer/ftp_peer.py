"""FTP peer for the transfer tests: pyftpdlib on loopback with the faults
the tests ask for. Prints the pyftpdlib start line with the chosen port."""
import argparse
import errno
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--no-rename", action="store_true", help="refuse every rename")
parser.add_argument("--no-replace", action="store_true", help="refuse a rename onto an existing file")
parser.add_argument("--no-chmod", action="store_true", help="refuse SITE CHMOD")
parser.add_argument("--port", type=int, default=0, help="the control port (0: a free one)")
parser.add_argument("--rate", type=int, default=0, help="bytes per second of data connections")
parser.add_argument("--log-listings", action="store_true", help="print a line per NLST")
parser.add_argument("--fail-rename", type=lambda v: [int(n) for n in v.split(",")], default=[],
                    help="the Nth RNTO fails (a comma-separated list: each of them)")
parser.add_argument("--fail-how", choices=["refuse", "close", "done-close", "exit"], default="refuse",
                    help="refused; connection closed; renamed, then connection closed without a reply; "
                         "the server ends")
parser.add_argument("--refuse-stor", type=int, default=0, help="the Nth STOR is refused")
parser.add_argument("--cut-stor", type=int, default=0, help="the Nth STOR keeps half the file and answers 226")
parser.add_argument("--no-size", action="store_true", help="SIZE is not implemented")
parser.add_argument("--size-answer", choices=["550", "wrong"], help="SIZE answers 550, or a size one byte off")
parser.add_argument("--refuse-dele", help="DELE of a name ending in this is refused")
parser.add_argument("--quota-file", help="a file with the bytes the root may hold; past that writes fail (ENOSPC)")
parser.add_argument("--intruder", help="before each active data connection, FILE records what a connection "
                                       "from 127.0.0.2 to the client's data port receives")
args = parser.parse_args()
count = {"RNTO": 0, "STOR": 0}

perm = "elradfmwMT"
if args.no_rename:
    perm = perm.replace("f", "")
if args.no_chmod:
    perm = perm.replace("M", "")
authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm=perm)


def used(root):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(root) for f in files)


def quota_now():
    try:
        with open(args.quota_file) as f:
            return int(f.read())
    except (TypeError, OSError, ValueError):
        return None


class QuotaFile:
    """A file being written that fails with ENOSPC once the root is full."""

    def __init__(self, file, root, cut):
        self._file = file
        self._root = root
        self._cut = cut
        self.name = file.name

    def write(self, data):
        quota = quota_now()
        if quota is not None:
            self._file.flush()
            room = quota - used(self._root)
            if len(data) > room:
                self._file.write(data[:max(room, 0)])
                self._file.flush()
                raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        return self._file.write(data)

    def close(self):
        self._file.close()
        if self._cut:
            os.truncate(self.name, os.path.getsize(self.name) // 2)

    def __getattr__(self, name):
        return getattr(self._file, name)


class FileSystem(AbstractedFS):
    cut_next = False

    def open(self, filename, mode):
        file = AbstractedFS.open(self, filename, mode)
        if "w" not in mode:
            return file
        cut, FileSystem.cut_next = FileSystem.cut_next, False
        return QuotaFile(file, self.root, cut)


def intrude(ip, port, log):
    """Connects from 127.0.0.2 at once; a thread records what arrives."""
    s = socket.socket()
    s.bind(("127.0.0.2", 0))
    s.settimeout(5)
    try:
        s.connect((ip, port))
    except OSError:
        s.close()
        return

    def receive():
        received = b""
        try:
            while chunk := s.recv(65536):
                received += chunk
        except OSError:
            pass
        s.close()
        with open(log, "ab") as f:
            f.write(received)

    threading.Thread(target=receive, daemon=True).start()


class Handler(FTPHandler):
    abstracted_fs = FileSystem

    def _make_eport(self, ip, port):
        if args.intruder:
            # Queued at the client's data port before the server's own.
            intrude(ip, port, args.intruder)
        return FTPHandler._make_eport(self, ip, port)

    def ftp_STOR(self, file, mode="w"):
        count["STOR"] += 1
        if count["STOR"] == args.refuse_stor:
            self.respond("550 Upload refused.")
            return
        FileSystem.cut_next = count["STOR"] == args.cut_stor
        return FTPHandler.ftp_STOR(self, file, mode)

    def ftp_SIZE(self, path):
        if args.no_size:
            self.respond("502 Command not implemented.")
            return
        if args.size_answer == "550":
            self.respond("550 Could not get file size.")
            return
        if args.size_answer == "wrong" and os.path.isfile(path):
            self.respond("213 %d" % (os.path.getsize(path) + 1))
            return
        return FTPHandler.ftp_SIZE(self, path)

    def ftp_DELE(self, path):
        if args.refuse_dele and path.endswith(args.refuse_dele):
            self.respond("550 Delete refused.")
            return
        return FTPHandler.ftp_DELE(self, path)

    def ftp_RNTO(self, path):
        count["RNTO"] += 1
        if count["RNTO"] in args.fail_rename:
            source, self._rnfr = self._rnfr, None
            if args.fail_how == "refuse":
                self.respond("550 Rename refused.")
                return
            if args.fail_how == "done-close":
                os.rename(source, path)
            if args.fail_how == "exit":
                os._exit(1)
            self.close()
            return
        if args.no_replace and os.path.exists(path):
            self.respond("550 Target exists.")
            return
        return FTPHandler.ftp_RNTO(self, path)

    def ftp_NLST(self, path):
        if args.log_listings:
            print("listing requested", file=sys.stderr, flush=True)
        return FTPHandler.ftp_NLST(self, path)


Handler.authorizer = authorizer
if args.rate:
    class Throttled(ThrottledDTPHandler):
        read_limit = args.rate
        write_limit = args.rate
    Handler.dtp_handler = Throttled

server = FTPServer(("127.0.0.1", args.port), Handler)
print(">>> starting FTP server on 127.0.0.1:%d <<<" % server.address[1], file=sys.stderr, flush=True)
server.serve_forever()
