"""FTP peer for the transfer tests: pyftpdlib on loopback with the faults
the tests ask for. Prints the pyftpdlib start line with the chosen port."""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--no-rename", action="store_true", help="refuse every rename")
parser.add_argument("--no-replace", action="store_true", help="refuse a rename onto an existing file")
parser.add_argument("--no-chmod", action="store_true", help="refuse SITE CHMOD")
parser.add_argument("--rate", type=int, default=0, help="bytes per second of data connections")
parser.add_argument("--log-listings", action="store_true", help="print a line per NLST")
args = parser.parse_args()

perm = "elradfmwMT"
if args.no_rename:
    perm = perm.replace("f", "")
if args.no_chmod:
    perm = perm.replace("M", "")
authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm=perm)


class Handler(FTPHandler):
    def ftp_RNTO(self, path):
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

server = FTPServer(("127.0.0.1", 0), Handler)
print(">>> starting FTP server on 127.0.0.1:%d <<<" % server.address[1], file=sys.stderr, flush=True)
server.serve_forever()
