"""A board registering a wall panel (a client in panel mode) on the local link.

The board asks the panel for its identity (COMM_TP_REGISTER {"command": 2})
and assigns it the one the building knows it by ({"command": 1, "uid",
"data"}): "data" is {"pk", "qrCode", "uid", "deviceCode"} enciphered with
AES-ECB under the new uid without its first 8 characters (zero padding,
base64). The panel answers each command with bare JSON (no frame header).
"""

import base64
import json

from . import cipher, frames

BLOCK = 16


def identity_data(uid, pk, qr_code, device_code):
    text = json.dumps({"pk": pk, "qrCode": qr_code, "uid": uid, "deviceCode": device_code},
                      separators=(",", ":")).encode("utf-8")
    text += b"\0" * ((BLOCK - len(text) % BLOCK) % BLOCK)
    key = cipher.key_from_text(uid[8:])
    # Zero padding only: enciphering whole blocks, then dropping the PKCS7 block.
    return base64.b64encode(cipher.encrypt(key, text)[:len(text)]).decode("ascii")


def ask_frame():
    return frames.build_frame("COMM_TP_REGISTER", {"command": 2})


def assign_frame(uid, pk, qr_code, device_code):
    return frames.build_frame("COMM_TP_REGISTER", {"command": 1, "uid": uid,
                                                   "data": identity_data(uid, pk, qr_code, device_code)})


def panel_answer(data):
    """A panel's bare JSON answer as an object, or None."""
    if not data[:1] == b"{":
        return None
    try:
        value = json.loads(bytes(data).decode("utf-8"))
    except ValueError:
        return None
    return value if isinstance(value, dict) else None
