"""A host for boards without sockets: a manual clock, timers fired by hand, recorded output."""

import json

from board_emulator import frames
from board_emulator.board import Board
from board_emulator.building import Description


class _Timer:
    def __init__(self, host, due, fn):
        self.host, self.due, self.fn, self.cancelled = host, due, fn, False

    def cancel(self):
        self.cancelled = True


class FakeHost:
    def __init__(self):
        self.clock = 100.0
        self.timers = []
        self.sent = []    # (peer, type name, body, encrypted) of command frames
        self.data = []    # (peer, meta, frame) of file-data frames
        self.events = []
        self._boards = []

    def boards(self):
        return list(self._boards)

    def now(self):
        return self.clock

    def call_later(self, seconds, fn):
        t = _Timer(self, self.clock + seconds, fn)
        self.timers.append(t)
        return t

    def advance(self, seconds):
        """Moves the clock and fires the timers that fall due, in order."""
        end = self.clock + seconds
        while True:
            due = sorted((t for t in self.timers if not t.cancelled and t.due <= end), key=lambda t: t.due)
            if not due:
                break
            t = due[0]
            self.timers.remove(t)
            self.clock = t.due
            t.fn()
        self.clock = end

    def log_event(self, event):
        self.events.append(json.loads(json.dumps(event)))

    def send(self, board, peer, type_name, body, encrypted):
        # Encode for real so every reply also passes through the frame codec.
        frame = frames.build_frame(type_name, body, board.config.key if encrypted else None)
        decoded = frames.body_object(frame, board.config.key if encrypted else None)
        self.sent.append((peer, type_name, decoded, encrypted))

    def send_data(self, board, peer, frame, meta):
        self.data.append((peer, meta, frame))

    def take(self):
        sent, self.sent = self.sent, []
        return sent

    def take_data(self):
        data, self.data = self.data, []
        return data


UID = "0123456789abcdef01234567"
PEER = ("127.0.0.1", 40000)


def make_board(board_obj=None, settings=None, mirror_dir=None, host=None):
    obj = {"uid": UID, "id": 1, "dv": 3, "uv": 2, "sv": 1, "buildingId": 7, "qrCode": "QR1",
           "items": [{"id": 12, "kind": "swl", "state": {"st": 0}},
                     {"id": 13, "kind": "dimmer", "state": {"st": 0, "br": 40}}]}
    obj.update(board_obj or {})
    desc = Description({"boards": [obj]})
    host = host or FakeHost()
    s = {"loginResult": 0, "pingResult": 0, "extendResult": 0, "ftpWindow": 4,
         "ftpRetrySeconds": 1.0, "pingIntervalSeconds": 0}
    s.update(settings or {})
    board = Board(desc.boards[0], host, "127.0.0.2", s, mirror_dir)
    host._boards.append(board)
    return host, board
