#!/usr/bin/env python3
"""Writes the list of the data files' sizes and CRC-32 checksums that both
programs check a data file against before loading it (data/checksums.txt).

usage: datafile_sums.py --out LIST FILE.dat...
"""
import argparse
import os
import zlib


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    lines = ["# name size crc32 -- made by the build; a data file that differs is refused"]
    for path in sorted(args.files):
        with open(path, "rb") as f:
            data = f.read()
        lines.append("%s %d %08x" % (os.path.basename(path), len(data), zlib.crc32(data) & 0xFFFFFFFF))
    tmp = args.out + ".tmp"
    with open(tmp, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
