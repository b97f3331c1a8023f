"""Board frames and file-data frames.

Command frame: byte 0 the encryption flag (1 enciphered, 0 plain), bytes 1-2
the [group, command] pair, then the UTF-8 compact JSON body, AES-ECB/PKCS7
enciphered under the board key when the flag is 1. A body that is JSON null
gives an empty payload.

File-data frames are group 3, command 2. After the three header bytes (and,
when byte 0 is 1, after deciphering bytes 3 on) they read, little-endian:

  client -> board  kind 0, data request: tag, key, offset            (16 bytes)
  client -> board  kind 1, upload chunk: tag, n, offset, n data bytes [, CRC-32]
  board -> client  kind 0, download data: tag, key, offset, data (<= 1024 bytes)
  board -> client  kind 1, upload request: tag, key, offset          (16 bytes)
"""

import json
import struct

from board_emulator import cipher, commands
from board_emulator.crc import stm32_crc

CHUNK = 1024
_FILE_DATA_PAIR = commands.pair_of(commands.FILE_DATA)


class FrameError(ValueError):
    """A frame that cannot be read."""


def dump_json(body):
    """Compact JSON as the client writes it (no blanks, UTF-8 kept)."""
    return json.dumps(body, separators=(",", ":"), ensure_ascii=False)


def build_frame(type_name, body, key=None):
    """A command frame; enciphered when a key (bytes) is given."""
    group, command = commands.pair_of(type_name)
    text = dump_json(body)
    payload = b"" if text == "null" else text.encode("utf-8")
    if key is not None and payload:
        payload = cipher.encrypt(key, payload)
    return bytes([1 if key is not None else 0, group, command]) + payload


def header(frame):
    """(encrypted flag, group, command, type name) of a frame of at least 3 bytes."""
    if len(frame) < 3:
        raise FrameError("frame of %d bytes has no header" % len(frame))
    return frame[0], frame[1], frame[2], commands.name_of(frame[1], frame[2])


def body_text(frame, key=None):
    """The body text of a frame, cut as the client cuts it.

    Deciphers when byte 0 is 1 (raises ValueError when that needs a key that is
    missing or the length is no whole number of blocks), decodes UTF-8 with
    replacement, trims blanks and keeps the text up to its last "}".
    """
    payload = bytes(frame[3:])
    if frame[0] == 1:
        if key is None:
            raise ValueError("enciphered frame and no key")
        payload = cipher.decrypt_raw(key, payload)
    text = payload.decode("utf-8", errors="replace").strip()
    end = text.rfind("}")
    return text[: end + 1] if end >= 0 else ""


def body_object(frame, key=None):
    """The body as a JSON object, or None when it is no JSON object."""
    try:
        text = body_text(frame, key)
        value = json.loads(text) if text else None
    except ValueError:
        return None
    return value if isinstance(value, dict) else None


# --- file data ---------------------------------------------------------------

def _wrap_data(plain, key):
    """plain: the frame from byte 3 on."""
    group, command = _FILE_DATA_PAIR
    if key is None:
        return bytes([0, group, command]) + plain
    return bytes([1, group, command]) + cipher.encrypt(key, plain)


def _unwrap_data(frame, key):
    """The frame with bytes 3.. deciphered when byte 0 is 1 (padding kept)."""
    if len(frame) < 3:
        raise FrameError("frame too short")
    if frame[0] != 1:
        return bytes(frame)
    if key is None:
        raise FrameError("enciphered data frame and no key")
    try:
        return b"\0\0\0" + cipher.decrypt_raw(key, bytes(frame[3:]))
    except ValueError as err:
        raise FrameError(str(err)) from err


def build_download_data(tag, key, offset, data, cipher_key=None):
    plain = bytes([0]) + struct.pack("<III", tag, key, offset) + bytes(data)
    return _wrap_data(plain, cipher_key)


def build_upload_request(tag, key, offset, cipher_key=None):
    plain = bytes([1]) + struct.pack("<III", tag, key, offset)
    return _wrap_data(plain, cipher_key)


def build_data_request(tag, key, offset):
    """The client's 16-byte request for a download window (always plain)."""
    return _wrap_data(bytes([0]) + struct.pack("<III", tag, key, offset), None)


def build_upload_chunk(tag, offset, data, with_crc, cipher_key=None):
    """The client's upload chunk (used by the self-tests to play the client)."""
    n = (len(data) + 3) // 4 * 4
    padded = bytes(data) + b"\0" * (n - len(data))
    plain = bytes([1]) + struct.pack("<III", tag, n, offset) + padded
    if with_crc:
        plain += struct.pack("<I", stm32_crc(padded))
    return _wrap_data(plain, cipher_key)


def parse_client_data(frame, key=None, with_crc=None):
    """Reads a file-data frame sent by a client.

    Returns a dict: kind, tag, offset, and for kind 0 "key"; for kind 1 "n",
    "data" (n bytes) and, when with_crc is true, "crcOk". Raises FrameError.
    """
    plain = _unwrap_data(frame, key)
    if len(plain) < 16:
        raise FrameError("data frame of %d bytes is shorter than its header" % len(plain))
    kind = plain[3]
    tag, third, offset = struct.unpack_from("<III", plain, 4)
    out = {"kind": kind, "tag": tag, "offset": offset}
    if kind == 1:
        n = third
        if n > CHUNK or len(plain) < 16 + n:
            raise FrameError("upload chunk announces %d bytes, frame holds %d" % (n, len(plain) - 16))
        out["n"] = n
        out["data"] = plain[16:16 + n]
        if with_crc:
            if len(plain) < 20 + n:
                out["crcOk"] = False
            else:
                (sent,) = struct.unpack_from("<I", plain, 16 + n)
                out["crcOk"] = sent == stm32_crc(out["data"])
    else:
        out["key"] = third
    return out


def parse_board_data(frame, key=None):
    """Reads a file-data frame sent by a board (kind, tag, key, offset, data)."""
    plain = _unwrap_data(frame, key)
    if len(plain) < 16:
        raise FrameError("data frame of %d bytes is shorter than its header" % len(plain))
    tag, tkey, offset = struct.unpack_from("<III", plain, 4)
    return {"kind": plain[3], "tag": tag, "key": tkey, "offset": offset, "data": plain[16:]}
