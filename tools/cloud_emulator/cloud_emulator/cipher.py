"""AES-ECB as the cloud and the client share it.

A key text of exactly 32 hexadecimal characters is a 16-byte key; any other
key text is used as its UTF-8 bytes (16, 24 or 32 of them). The account key
text is the Base64 text of the UTF-8 mobile number. The bearer token is handed
out enciphered under it with zero padding: the client cuts the deciphered text
at its first NUL.
"""

import base64
import string

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

BLOCK = 16
_HEX = frozenset(string.hexdigits)


class KeyTextError(ValueError):
    """A key text that gives no usable AES key."""


def key_from_text(text):
    if len(text) == 32 and all(c in _HEX for c in text):
        key = bytes.fromhex(text)
    elif len(text) == 32:
        raise KeyTextError("a 32-character key text must be hexadecimal")
    else:
        key = text.encode("utf-8")
    if len(key) not in (16, 24, 32):
        raise KeyTextError("key text gives %d bytes; AES needs 16, 24 or 32" % len(key))
    return key


def account_key_text(mobile):
    """The key text of an account (or of a guest, from the guest mobile number)."""
    return base64.b64encode(mobile.encode("utf-8")).decode("ascii")


def zero_pad(data):
    return bytes(data) + b"\0" * (-len(data) % BLOCK)


def pkcs7_pad(data):
    fill = BLOCK - len(data) % BLOCK
    return bytes(data) + bytes([fill]) * fill


def encrypt_blocks(key, data):
    if len(data) % BLOCK:
        raise ValueError("%d bytes are not a whole number of blocks" % len(data))
    enc = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return enc.update(bytes(data)) + enc.finalize()


def decrypt_blocks(key, data):
    """Deciphers whole blocks; padding stays in place."""
    if len(data) % BLOCK:
        raise ValueError("%d bytes are not a whole number of blocks" % len(data))
    dec = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    return dec.update(bytes(data)) + dec.finalize()


def encipher_zero_padded(key_text, text):
    """Base64 of the UTF-8 text, zero padded and enciphered block by block."""
    key = key_from_text(key_text)
    return base64.b64encode(encrypt_blocks(key, zero_pad(text.encode("utf-8")))).decode("ascii")


def encipher_token(mobile, token):
    """The bearer token as the login reply carries it."""
    return encipher_zero_padded(account_key_text(mobile), token)
