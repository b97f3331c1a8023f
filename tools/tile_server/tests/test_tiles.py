"""The demo's tile server: a 256-pixel PNG for every tile of the world at a
zoom, none outside it, and only loopback addresses served."""

import struct
import unittest
import zlib

import serve_tiles


def read_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks = 8, {}
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF
        chunks.setdefault(kind, b"")
        chunks[kind] += body
        pos += 12 + length
    width, height = struct.unpack(">II", chunks[b"IHDR"][:8])
    raw = zlib.decompress(chunks[b"IDAT"])
    return width, height, raw


class TileTest(unittest.TestCase):
    def test_tiles_inside_and_outside_the_world(self):
        cases = [((0, 0, 0), True), ((5, 20, 13), True), ((18, 262143, 0), True),
                 ((1, 2, 0), False), ((19, 0, 0), False), ((3, 0, 8), False)]
        for (z, x, y), exists in cases:
            with self.subTest(z=z, x=x, y=y):
                body = serve_tiles.tile(z, x, y)
                self.assertEqual(body is not None, exists)
                if body is not None:
                    w, h, raw = read_png(body)
                    self.assertEqual((w, h, len(raw)), (256, 256, 256 * (1 + 256 * 3)))

    def test_only_loopback(self):
        with self.assertRaises(SystemExit):
            serve_tiles.main(["--listen", "192.0.2.1:0"])


if __name__ == "__main__":
    unittest.main()
