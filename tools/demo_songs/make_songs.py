#!/usr/bin/env python3
"""The demo's own songs for "this computer's music": a few MP3 files made on
the spot, never fetched. Each is silent MPEG-1 layer III audio (valid frames,
so players and tag readers take it as a song) with ID3 version 2.4 tags
(title, artist, album) written by mutagen; some carry a cover picture in their
tags, a PNG drawn here, and one is long enough to take many transfer windows.

    make_songs.py FOLDER            # writes the songs (the same names each time)
    make_songs.py FOLDER --list     # also prints what it wrote, as JSON lines

Python 3 with the Debian package python3-mutagen.
"""

import argparse
import json
import os
import struct
import sys
import zlib

from mutagen.id3 import APIC, ID3, TALB, TIT2, TPE1

# Silent MPEG-1 layer III frames: 128 kbit/s, 44.1 kHz, 417 bytes each,
# about 26 ms of sound.
FRAME = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(413)
FRAMES_PER_SECOND = 38

# title, artist, album, seconds, cover colours (top, bottom) or None
SONGS = [
    ("Morning Light", "Nava Ensemble", "First Hours", 40, ((250, 176, 60), (196, 64, 82))),
    ("Night Bus", "Kian Rahimi", "City Lines", 35, ((40, 60, 140), (12, 16, 40))),
    ("باران", "Nava Ensemble", "First Hours", 30, None),
    ("Long Road Home", "Kian Rahimi", "City Lines", 240, ((30, 150, 120), (200, 230, 120))),
    ("Untitled Sketch", "", "", 20, None),
]


def png(width, height, top, bottom):
    """A PNG of a vertical colour blend with a lighter disc in the middle."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = []
    cx, cy, r = width / 2, height / 2, min(width, height) / 4
    for y in range(height):
        t = y / (height - 1)
        base = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        row = bytearray()
        for x in range(width):
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            row += bytes(min(255, c + 60) if inside else c for c in base)
        rows.append(b"\0" + bytes(row))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def file_name(index, title):
    safe = "".join(c for c in title if c not in '/\\:*?"<>|').strip() or "song"
    return "%02d %s.mp3" % (index + 1, safe)


def write_song(path, title, artist, album, seconds, cover):
    with open(path, "wb") as f:
        f.write(FRAME * (seconds * FRAMES_PER_SECOND))
    tags = ID3()
    tags.add(TIT2(encoding=3, text=title))
    if artist:
        tags.add(TPE1(encoding=3, text=artist))
    if album:
        tags.add(TALB(encoding=3, text=album))
    if cover:
        tags.add(APIC(encoding=3, mime="image/png", type=3, desc="Cover", data=png(160, 160, *cover)))
    tags.save(path, v2_version=4)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("folder", help="the folder to write the songs into (made when missing)")
    p.add_argument("--list", action="store_true", help="print each song written as a JSON line")
    args = p.parse_args(argv)
    os.makedirs(args.folder, exist_ok=True)
    for i, (title, artist, album, seconds, cover) in enumerate(SONGS):
        name = file_name(i, title)
        path = os.path.join(args.folder, name)
        write_song(path, title, artist, album, seconds, cover)
        if args.list:
            print(json.dumps({"path": path, "title": title, "artist": artist,
                              "picture": cover is not None, "size": os.path.getsize(path)},
                             ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
