"""The broker side: the boards on an MQTT broker (TLS, loopback only).

With --broker the emulator also connects to one MQTT broker (MQTT 3.1 over
TLS, the authority of --broker-ca, user --broker-user, password from the first
line of --broker-password-file or else from the
environment variable BOARD_EMULATOR_BROKER_PASSWORD, so that it never shows in a
process list or the log) and subscribes to the topics a client publishes a
board's commands on: uid + "/Building" and uid + "/Music".

A client's broker message is [L: 16-bit little-endian][AES-ECB of header text
(L bytes) + command frame in clear + zero fill] under the board key; the
header {"id", "tick", "uv", "dv"} names the user. The board applies the frame
as it would over UDP and publishes its replies as bare frames (enciphered as
on UDP) on uid + "/Users/" + that user's id.

Paho runs its network loop on a thread of its own; everything it receives is
handed to the asyncio loop before a board sees it.
"""

import asyncio
import json
import os
import ssl
import struct
import types

import paho.mqtt.client as mqtt

from board_emulator import cipher, commands, frames
from board_emulator.building import DescriptionError, check_loopback

PASSWORD_ENV = "BOARD_EMULATOR_BROKER_PASSWORD"
BOARD_TOPICS = ("/Building", "/Music")


class BrokerPeer(tuple):
    """A client reached through the broker: ("broker", user id)."""

    def __new__(cls, user):
        return super().__new__(cls, ("broker", int(user)))

    @property
    def user(self):
        return self[1]


class MessageError(ValueError):
    """A broker message that cannot be read."""


def read_message(payload, key):
    """(header dict, frame bytes) of a client's broker message; raises MessageError.

    The frame keeps the zero fill and the padding that follow it; the body
    reader cuts the text after its last "}".
    """
    if len(payload) < 2 + 16:
        raise MessageError("broker message of %d bytes is too short" % len(payload))
    (length,) = struct.unpack_from("<H", payload, 0)
    try:
        plain = cipher.decrypt_raw(key, payload[2:])
    except ValueError as err:
        raise MessageError("cannot decipher: %s" % err) from err
    if length > len(plain):
        raise MessageError("header of %d bytes in %d bytes" % (length, len(plain)))
    try:
        header = json.loads(plain[:length].decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as err:
        raise MessageError("header is not JSON: %s" % err) from err
    if not isinstance(header, dict) or not isinstance(header.get("id"), int):
        raise MessageError("header without an integer \"id\"")
    frame = plain[length:]
    if len(frame) < 3:
        raise MessageError("no frame after the header")
    return header, frame


def build_message(header, frame, key):
    """A client's broker message (for the emulator's own tests)."""
    text = frames.dump_json(header).encode("utf-8")
    plain = text + bytes(frame)
    plain += bytes(16 - len(plain) % 16)
    return struct.pack("<H", len(text)) + cipher.encrypt(key, plain)


def read_password(path=None):
    """The broker password: the first line of the file, else $BOARD_EMULATOR_BROKER_PASSWORD."""
    if path:
        with open(path, encoding="utf-8") as f:
            return f.readline().rstrip("\r\n")
    return os.environ.get(PASSWORD_ENV, "")


def parse_broker(text):
    host, sep, port = text.rpartition(":")
    if not sep or not port.isdigit() or not 0 < int(port) <= 65535:
        raise ValueError("expected HOST:PORT, got %r" % text)
    try:
        host = check_loopback(host, "broker address")
    except DescriptionError as err:
        raise ValueError(str(err)) from err
    return host, int(port)


class BrokerLink:
    def __init__(self, server, host, port, ca_file, username, password_file=None):
        self.server = server
        self.host = host
        self.port = port
        self.loop = None
        self._ready = None
        self._pending_subscriptions = set()
        self.client = mqtt.Client(client_id="board-emu-%d" % os.getpid(), clean_session=True,
                                  protocol=mqtt.MQTTv31)
        self.client.tls_set(ca_certs=ca_file, cert_reqs=ssl.CERT_REQUIRED)
        if username:
            self.client.username_pw_set(username, read_password(password_file))
        self.client.on_connect = self._on_connect_thread
        self.client.on_subscribe = self._on_subscribe_thread
        self.client.on_message = self._on_message_thread
        self.client.on_disconnect = self._on_disconnect_thread

    def topics(self):
        return [b.uid + t for b in self.server.boards() for t in BOARD_TOPICS]

    async def start(self, loop, timeout=10.0):
        self.loop = loop
        self._ready = loop.create_future()
        self.client.connect_async(self.host, self.port, keepalive=60)
        self.client.loop_start()
        await asyncio.wait_for(asyncio.shield(self._ready), timeout)

    # --- Paho's thread: hand over, nothing else ---
    def _on_connect_thread(self, client, userdata, flags, rc):
        self.loop.call_soon_threadsafe(self._connected, rc)

    def _on_subscribe_thread(self, client, userdata, mid, granted_qos):
        self.loop.call_soon_threadsafe(self._subscribed, mid)

    def _on_message_thread(self, client, userdata, message):
        self.loop.call_soon_threadsafe(self.server.on_broker_message, message.topic, bytes(message.payload))

    def _on_disconnect_thread(self, client, userdata, rc):
        self.loop.call_soon_threadsafe(self.server.log_event,
                                       {"event": "broker", "action": "disconnected", "rc": rc})

    # --- the asyncio loop ---
    def _connected(self, rc):
        self.server.log_event({"event": "broker", "action": "connected" if rc == 0 else "refused",
                               "broker": "%s:%d" % (self.host, self.port), "rc": rc})
        if rc != 0:
            if self._ready is not None and not self._ready.done():
                self._ready.set_exception(ConnectionError("broker refused the connection (%d)" % rc))
            return
        for topic in self.topics():
            result, mid = self.client.subscribe(topic, qos=0)
            if result == mqtt.MQTT_ERR_SUCCESS:
                self._pending_subscriptions.add(mid)
        if not self._pending_subscriptions:
            self._mark_ready()

    def _subscribed(self, mid):
        self._pending_subscriptions.discard(mid)
        if not self._pending_subscriptions:
            self._mark_ready()

    def _mark_ready(self):
        if self._ready is not None and not self._ready.done():
            self._ready.set_result(True)

    def publish(self, topic, payload):
        self.client.publish(topic, payload, qos=0, retain=False)

    def close(self):
        try:
            self.client.disconnect()
        finally:
            self.client.loop_stop()


def endpoint_for(board):
    """The stand-in of a UDP endpoint for the file-data path: just this board."""
    return types.SimpleNamespace(boards=[board], host="broker", group=False)


def reply_topic(board, peer):
    return "%s/Users/%d" % (board.uid, peer.user)


FRAME_TYPES_IN_CLEAR = commands.CLEAR_COMMANDS
