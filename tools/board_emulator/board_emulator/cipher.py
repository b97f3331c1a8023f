"""AES-ECB under a board key, as the board link uses it.

A key text of exactly 32 characters is 32 hexadecimal digits (a 16-byte key);
any other key text is used as its UTF-8 bytes. Enciphering pads with PKCS7;
deciphering never removes padding (readers cut the text themselves).
"""

import string

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

BLOCK = 16
_HEX = frozenset(string.hexdigits)


class KeyTextError(ValueError):
    """A key text that gives no usable AES key."""


def key_from_text(text):
    if len(text) == 32:
        if not all(c in _HEX for c in text):
            raise KeyTextError("a 32-character key text must be hexadecimal")
        key = bytes.fromhex(text)
    else:
        key = text.encode("utf-8")
    if len(key) not in (16, 24, 32):
        raise KeyTextError("key text gives %d bytes; AES needs 16, 24 or 32" % len(key))
    return key


def pkcs7_pad(data):
    fill = BLOCK - len(data) % BLOCK
    return bytes(data) + bytes([fill]) * fill


def encrypt(key, data):
    enc = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return enc.update(pkcs7_pad(data)) + enc.finalize()


def decrypt_raw(key, data):
    """Deciphers whole blocks; the padding stays. Raises ValueError on a partial block."""
    if len(data) % BLOCK:
        raise ValueError("ciphertext of %d bytes is not a whole number of blocks" % len(data))
    dec = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    return dec.update(bytes(data)) + dec.finalize()
