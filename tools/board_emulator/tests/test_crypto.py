import unittest

from board_emulator import cipher
from board_emulator.building import generate_encryption_key
from board_emulator.crc import NIBBLE_TABLE, Stm32Crc, stm32_crc


class CrcTest(unittest.TestCase):
    def test_known_vectors(self):
        self.assertEqual(Stm32Crc().value, 0xFFFFFFFF)
        self.assertEqual(stm32_crc(b"\0\0\0\0"), 0xC704DD7B)
        self.assertEqual(stm32_crc(b"abc"), 0xE1208697)

    def test_nibble_table(self):
        self.assertEqual(NIBBLE_TABLE[1], 0x04C11DB7)
        self.assertEqual(NIBBLE_TABLE[2], 0x09823B6E)
        self.assertEqual(NIBBLE_TABLE[15], 0x384FBDBD)

    def test_fast_path_agrees_with_reference(self):
        import os
        for size in (0, 1, 3, 4, 5, 8, 1023, 1024, 1027):
            data = os.urandom(size)
            with self.subTest(size=size):
                self.assertEqual(Stm32Crc().update(data).value, Stm32Crc().update_reference(data).value)
        data = bytes(range(64))
        self.assertEqual(Stm32Crc().update(data[:12]).update(data[12:]).value,
                         Stm32Crc().update_reference(data[:12]).update_reference(data[12:]).value)

    def test_split_updates(self):
        data = bytes(range(37))
        whole = stm32_crc(data)
        self.assertEqual(Stm32Crc().update(data[:8]).update(data[8:]).value, whole)
        self.assertNotEqual(Stm32Crc().update(data[:7]).update(data[7:]).value, whole)


class CipherTest(unittest.TestCase):
    def test_fips197_vector(self):
        key = cipher.key_from_text("000102030405060708090a0b0c0d0e0f")
        plain = bytes.fromhex("00112233445566778899aabbccddeeff")
        out = cipher.encrypt(key, plain)
        self.assertEqual(out[:16].hex(), "69c4e0d86a7b0430d8cdb78070b4c55a")
        self.assertEqual(len(out), 32)  # a whole block in gives a whole block of padding more
        self.assertEqual(cipher.decrypt_raw(key, out), plain + bytes([16]) * 16)

    def test_key_texts(self):
        self.assertEqual(len(cipher.key_from_text("A" * 32)), 16)  # hex, not 32 UTF-8 bytes
        self.assertEqual(cipher.key_from_text("abcdefghijklmnop"), b"abcdefghijklmnop")
        for bad in ("g" * 32, "short", ""):
            with self.subTest(bad=bad), self.assertRaises(cipher.KeyTextError):
                cipher.key_from_text(bad)

    def test_partial_block_fails(self):
        with self.assertRaises(ValueError):
            cipher.decrypt_raw(bytes(16), bytes(15))

    def test_board_key(self):
        self.assertEqual(generate_encryption_key("0123456789abcdef01234567", "p" * 16), "p" * 16)
        for pk in ("p" * 15, "p" * 17, ""):
            self.assertEqual(generate_encryption_key("UID", pk), "UID7A3C9E1F")


if __name__ == "__main__":
    unittest.main()
