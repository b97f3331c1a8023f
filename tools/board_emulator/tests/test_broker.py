"""The broker mode without a broker: the message format, the routing of a
client's broker message to its board and of the replies to the user topic."""

import types
import unittest

from board_emulator import broker, frames
from board_emulator.server import Server

from tests.fakes import UID, make_board


class _RecordingBroker:
    def __init__(self):
        self.published = []

    def publish(self, topic, payload):
        self.published.append((topic, payload))


def _server_with(board_obj=None):
    _, board = make_board(board_obj)
    log = types.SimpleNamespace(lines=[])
    log.write = log.lines.append
    options = types.SimpleNamespace(reply_port=None, broker=("127.0.0.1", 1))
    server = Server(types.SimpleNamespace(boards=[]), options, log)
    server._boards.append(board)
    board.host = server
    server.loop = types.SimpleNamespace(time=lambda: 0.0, call_later=lambda s, fn: None)
    server.broker = _RecordingBroker()
    return server, board, log


class BrokerMessageTest(unittest.TestCase):
    KEY = b"0123456789abcdef"

    def test_round_trip(self):
        frame = frames.build_frame("COMM_BR_GET_ALL_ITEM_STATES", {"r": -1, "tick": 0, "user": 5})
        header = {"id": 5, "tick": 9, "uv": 2, "dv": 3}
        message = broker.build_message(header, frame, self.KEY)
        self.assertEqual(message[0] | message[1] << 8, len(frames.dump_json(header)))
        got_header, got_frame = broker.read_message(message, self.KEY)
        self.assertEqual(got_header, header)
        self.assertEqual(frames.body_object(got_frame), {"r": -1, "tick": 0, "user": 5})

    def test_unreadable_messages(self):
        for payload in (b"", b"\x05\x00", b"\x05\x00" + b"x" * 17):
            with self.assertRaises(broker.MessageError):
                broker.read_message(payload, self.KEY)
        # Header that is not JSON under this key
        other = broker.build_message({"id": 1}, b"\x00\x02\x02{}", b"fedcba9876543210")
        with self.assertRaises(broker.MessageError):
            broker.read_message(other, self.KEY)

    def test_loopback_only(self):
        self.assertEqual(broker.parse_broker("127.0.0.1:8883"), ("127.0.0.1", 8883))
        for text in ("10.0.0.1:8883", "mqtt.example:8883", "127.0.0.1", "127.0.0.1:0"):
            with self.assertRaises(ValueError):
                broker.parse_broker(text)


class BrokerRoutingTest(unittest.TestCase):
    def test_telegram_reply_goes_to_the_user_topic(self):
        server, board, log = _server_with()
        frame = frames.build_frame("COMM_BR_SEND_TELEGRAM",
                                   {"packets": [{"id": 12, "com": 1, "st": 1}], "r": -1, "tick": 0, "user": 7})
        message = broker.build_message({"id": 7, "tick": 0, "uv": 2, "dv": 3}, frame, board.config.key)
        server.on_broker_message(UID + "/Building", message)
        self.assertEqual(len(server.broker.published), 1)
        topic, reply = server.broker.published[0]
        self.assertEqual(topic, UID + "/Users/7")
        self.assertEqual(reply[0], 1)  # a bare frame, enciphered as on UDP
        body = frames.body_object(reply, board.config.key)
        self.assertEqual(body["packets"], [{"id": 12, "st": 1}])

    def test_mqtt_login_opens_a_session(self):
        server, board, log = _server_with()
        frame = frames.build_frame("COMM_MQTT_LOGIN", {"id": 7, "dv": 3, "uv": 2, "user": 7})
        server.on_broker_message(UID + "/Building",
                                 broker.build_message({"id": 7, "tick": 0, "uv": 2, "dv": 3}, frame,
                                                      board.config.key))
        topic, reply = server.broker.published[0]
        body = frames.body_object(reply, board.config.key)
        self.assertEqual((topic, body["boardId"], body["r"]), (UID + "/Users/7", UID, 0))
        self.assertIn(broker.BrokerPeer(7), board.sessions)
        board.send_pings()
        self.assertEqual(frames.header(server.broker.published[-1][1])[3], "COMM_MQTT_PING")

    def test_garbage_is_logged_not_applied(self):
        server, board, log = _server_with()
        server.on_broker_message(UID + "/Building", b"\x10\x00" + b"\x00" * 32)
        server.on_broker_message("unknown/Building", b"\x00")
        self.assertEqual(server.broker.published, [])
        self.assertTrue(all("error" in line for line in log.lines))


if __name__ == "__main__":
    unittest.main()
