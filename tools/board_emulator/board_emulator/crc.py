"""CRC-32 as the boards' microcontrollers compute it in hardware.

Polynomial 0x04C11DB7, initial value 0xFFFFFFFF, no reflection, no final XOR,
fed 32-bit little-endian words; a trailing partial word is zero-filled at its
high end. Each update() call zero-fills its own last word.
"""

POLYNOMIAL = 0x04C11DB7
_MASK = 0xFFFFFFFF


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
