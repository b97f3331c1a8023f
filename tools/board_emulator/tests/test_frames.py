import struct
import unittest

from board_emulator import cipher, commands, frames
from board_emulator.crc import stm32_crc

KEY = cipher.key_from_text("0123456789abcdef012345677A3C9E1F")


class CommandTableTest(unittest.TestCase):
    def test_pairs(self):
        self.assertEqual(len(commands.COMMAND_TABLE), 100)
        self.assertEqual(commands.name_of(4, 20), "COMM_AUDIO_BT_WPS_SET")
        self.assertEqual(commands.name_of(1, 25), "COMM_NULL")
        self.assertEqual(commands.name_of(7, 1), "COMM_TP_FIND")
        self.assertEqual(commands.pair_of("COMM_SYS_GET_GSM_INFO"), (1, 26))
        self.assertEqual(commands.pair_of("COMM_AUDIO_BT_KEY_RESPONSE"), (4, 23))
        self.assertEqual(commands.pair_of("COMM_SEARCH_BOARD"), (6, 3))


class CommandFrameTest(unittest.TestCase):
    def test_layout(self):
        self.assertEqual(frames.build_frame("COMM_SEARCH_BOARD", {}), b"\x00\x06\x03{}")
        self.assertEqual(frames.build_frame("COMM_NULL", None), b"\x00\x00\x00")
        f = frames.build_frame("COMM_SYS_LOGIN", {"a": 1, "b": "é"}, KEY)
        self.assertEqual(f[:3], b"\x01\x01\x02")
        self.assertEqual(len(f[3:]) % 16, 0)
        self.assertEqual(frames.body_text(f, KEY), '{"a":1,"b":"é"}')

    def test_body_text_cut(self):
        cases = [
            (b"  {\"a\":1}\0\0\0\0", '{"a":1}'),
            (b"no brace here", ""),
            (b"{\"a\":{\"b\":2}}\x03\x03\x03", '{"a":{"b":2}}'),
        ]
        for payload, want in cases:
            with self.subTest(payload=payload):
                self.assertEqual(frames.body_text(b"\x00\x02\x01" + payload), want)

    def test_wrong_key_reads_nothing(self):
        f = frames.build_frame("COMM_SYS_PING", {"r": 0}, KEY)
        self.assertIsNone(frames.body_object(f, cipher.key_from_text("f" * 32)))
        self.assertIsNone(frames.body_object(f, None))


class FileDataTest(unittest.TestCase):
    def test_data_request(self):
        f = frames.build_data_request(5, 1234, 2048)
        self.assertEqual(f, bytes([0, 3, 2, 0]) + struct.pack("<III", 5, 1234, 2048))
        self.assertEqual(frames.parse_client_data(f), {"kind": 0, "tag": 5, "offset": 2048, "key": 1234})

    def test_upload_chunk_with_crc(self):
        f = frames.build_upload_chunk(9, 2048, b"xy", with_crc=True)
        self.assertEqual(len(f), 24)  # header 16, n = 4 (two bytes of fill), CRC 4
        self.assertEqual(f[:16], bytes([0, 3, 2, 1]) + struct.pack("<III", 9, 4, 2048))
        self.assertEqual(struct.unpack("<I", f[20:])[0], stm32_crc(b"xy\0\0"))
        p = frames.parse_client_data(f, with_crc=True)
        self.assertEqual((p["kind"], p["n"], p["data"], p["crcOk"]), (1, 4, b"xy\0\0", True))
        broken = f[:17] + b"Z" + f[18:]
        self.assertFalse(frames.parse_client_data(broken, with_crc=True)["crcOk"])

    def test_enciphered_chunk(self):
        f = frames.build_upload_chunk(9, 0, b"a" * 1024, with_crc=True, cipher_key=KEY)
        self.assertEqual(f[:3], b"\x01\x03\x02")
        p = frames.parse_client_data(f, KEY, with_crc=True)
        self.assertEqual((p["n"], p["crcOk"]), (1024, True))

    def test_board_frames(self):
        f = frames.build_download_data(3, 77, 1024, b"hello", KEY)
        p = frames.parse_board_data(f, KEY)
        self.assertEqual((p["kind"], p["tag"], p["key"], p["offset"]), (0, 3, 77, 1024))
        self.assertTrue(p["data"].startswith(b"hello"))  # padding follows
        r = frames.parse_board_data(frames.build_upload_request(3, 77, 4096))
        self.assertEqual((r["kind"], r["offset"], len(frames.build_upload_request(3, 77, 4096))), (1, 4096, 16))

    def test_short_frame(self):
        with self.assertRaises(frames.FrameError):
            frames.parse_client_data(b"\x00\x03\x02\x00\x01")


if __name__ == "__main__":
    unittest.main()
