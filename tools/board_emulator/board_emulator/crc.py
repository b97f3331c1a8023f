"""CRC-32 as the boards' microcontrollers compute it in hardware.

Polynomial 0x04C11DB7, initial value 0xFFFFFFFF, no reflection, no final XOR,
fed 32-bit little-endian words; a trailing partial word is zero-filled at its
high end. Each update() call zero-fills its own last word.
"""

import array
import binascii

POLYNOMIAL = 0x04C11DB7
_MASK = 0xFFFFFFFF

# zlib's CRC-32 is the same polynomial fed bit-reversed: reversing the bits of
# every byte (and of the register) turns it into this CRC, and swapping the
# bytes of each little-endian word gives the order the hardware reads them in.
# That runs in C, some sixty times faster than the table loop below, which the
# file transfers of a benchmark need.
_BIT_REVERSED = bytes(int("{:08b}".format(i)[::-1], 2) for i in range(256))
_WORDS_OK = array.array("I").itemsize == 4


def _reverse32(value):
    return int("{:032b}".format(value)[::-1], 2)


def _nibble_table():
    table = []
    for i in range(16):
        reg = i << 28
        for _ in range(4):
            if reg & 0x80000000:
                reg = ((reg << 1) & _MASK) ^ POLYNOMIAL
            else:
                reg = (reg << 1) & _MASK
        table.append(reg)
    return tuple(table)


NIBBLE_TABLE = _nibble_table()


class Stm32Crc:
    def __init__(self):
        self.value = _MASK

    def reset(self):
        self.value = _MASK

    def update(self, data):
        if not _WORDS_OK:
            return self.update_reference(data)
        data = bytes(data)
        if len(data) % 4:
            data += b"\0" * (4 - len(data) % 4)
        words = array.array("I")
        words.frombytes(data)
        words.byteswap()
        reflected = binascii.crc32(words.tobytes().translate(_BIT_REVERSED), _reverse32(self.value) ^ _MASK)
        self.value = _reverse32(reflected ^ _MASK)
        return self

    def update_reference(self, data):
        """The plain word-by-word computation (what update must agree with)."""
        reg = self.value
        table = NIBBLE_TABLE
        for pos in range(0, len(data), 4):
            word = bytes(data[pos:pos + 4]).ljust(4, b"\0")
            reg ^= int.from_bytes(word, "little")
            for _ in range(8):
                reg = ((reg << 4) & _MASK) ^ table[reg >> 28]
        self.value = reg
        return self


def stm32_crc(data):
    return Stm32Crc().update(data).value
