#!/usr/bin/env python3
"""Writes the list of sizes and CRC-32 checksums that the programs check a
file the library trusts against before loading it (data/checksums.txt): the
data files, the songs and patches.dat, each by its file name alone.

usage: datafile_sums.py --out LIST FILE...
"""
import argparse
import os
import zlib


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    lines = ["# name size crc32 -- made by the build; a file that differs is refused"]
    names = [os.path.basename(path) for path in args.files]
    if len(set(names)) != len(names):
        raise SystemExit("datafile_sums.py: two files of the same name: %s" % " ".join(sorted(names)))
    for path in sorted(args.files, key=os.path.basename):
        with open(path, "rb") as f:
            data = f.read()
        lines.append("%s %d %08x" % (os.path.basename(path), len(data), zlib.crc32(data) & 0xFFFFFFFF))
    tmp = args.out + ".tmp"
    with open(tmp, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
