"""The board's programs: their files beside the program list, the list in
pages, saved files joining it, deleted ones leaving it, the switch echo and
the demo home's three programs."""

import json
import os
import unittest

from board_emulator.building import Description

from tests.fakes import PEER, make_board
from tests.test_session_replies import replies, upload

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "..", "..", "tests", "data", "board_description.json")

PROGRAM = {"id": "1700000500", "name": "p", "index": 0, "delay": 0, "triggers": [], "conditions": [],
           "thenList": [{"id": 4, "mode": 1, "type": 3, "delay": 0}],
           "repeat": {"mode": 0, "repeatType": 0, "everySomeDays": 1, "timeout": 0, "days": 0, "dateList": [],
                      "from": 0, "to": 0, "interval": 0, "startTime": 0}}


def file_of(board, program_id):
    data = board.store.get("/0:/SmartScenes/" + program_id)
    return None if data is None else json.loads(data.rstrip(b"\0").decode("utf-8"))


class ProgramFilesTest(unittest.TestCase):
    def test_listed_programs_have_files_without_run_state(self):
        host, board = make_board({"programs": [dict(PROGRAM, active=2), {"id": "7", "name": "q", "active": 0}],
                                  "files": {"/0:/SmartScenes/7": '{"id":"7","name":"kept"}'}})
        self.assertEqual(file_of(board, "1700000500"), PROGRAM)
        self.assertEqual(file_of(board, "7"), {"id": "7", "name": "kept"})

    def test_ids_that_name_no_file_of_the_folder_get_none(self):
        bad = ["../Scenes/1", "a/b", "", "x" * 65, 5]
        host, board = make_board({"programs": [{"id": i, "name": "n", "active": 1} for i in bad]})
        self.assertEqual([p for p in board.store.files if "SmartScenes" in p or "Scenes" in p], [])

    def test_saved_program_joins_the_list_ready_and_a_second_save_keeps_its_state(self):
        host, board = make_board({"pageSize": 1, "programs": [{"id": "1", "name": "a", "active": 0}]})
        upload(host, board, "/0:/SmartScenes/1700000500", json.dumps(PROGRAM))
        self.assertEqual(board.programs[-1], dict(PROGRAM, active=1))
        board.handle("COMM_BR_CHANGE_SMART_SCENE_STATE", {"id": 1700000500, "active": 0, "user": 5}, PEER)
        host.take()
        upload(host, board, "/0:/SmartScenes/1700000500", json.dumps(dict(PROGRAM, name="renamed")))
        self.assertEqual((board.programs[-1]["name"], board.programs[-1]["active"]), ("renamed", 0))
        self.assertEqual(file_of(board, "1700000500")["name"], "renamed")
        board.handle("COMM_BR_GET_SMART_SCENES", {"user": 5}, PEER)
        got = replies(host, "COMM_BR_GET_SMART_SCENES")
        self.assertEqual([(b["append"], b["done"], [e["id"] for e in b["list"]]) for _, b in got],
                         [(0, 0, ["1"]), (1, 1, ["1700000500"])])

    def test_saved_program_keeps_every_action_kind_as_written(self):
        step = {"id": 112, "scenId": "1700000600", "playState": 2,
                "volume": {"input": 0, "master": 31, "bass": 8, "treble": 8, "ch1": 100, "ch2": 100, "ch3": 100,
                           "ch4": 100},
                "dir": "/1:/Pop", "playMode": 0, "shuffle": 1, "port": 1,
                "onlineMusics": [{"listId": 4, "listType": 1}]}
        actions = [{"id": "3500", "delay": 0, "type": 1},
                   {"message": "در باز است", "id": 1001, "type": 2, "delay": 0},
                   {"id": 119, "mode": 3, "type": 3, "delay": 0},
                   {"items": [{"id": 101, "st": 2}], "type": 4, "delay": 500},
                   {"id": 1001, "type": 5, "delay": 0},
                   {"music": step, "type": 6, "delay": 0},
                   {"remoteId": "3100001", "remoteName": "TV", "remoteButtonName": "Power", "type": 7,
                    "command": {"id": 124, "com": 5, "ac": False, "keyId": 501, "v": 2, "remoteId": "3100001",
                                "duration": 3000, "type": 1, "data": [32, 223, 16, 239]},
                    "delay": 0},
                   {"music": dict(step, playState=10, dir=""), "type": 8, "delay": 0}]
        program = dict(PROGRAM, id="1700000600", thenList=actions)
        host, board = make_board({"programs": []})
        upload(host, board, "/0:/SmartScenes/1700000600", json.dumps(program, ensure_ascii=False))
        self.assertEqual(file_of(board, "1700000600"), program)
        self.assertEqual(board.programs[-1]["thenList"], actions)

    def test_delete_removes_file_and_entry(self):
        host, board = make_board({"programs": [dict(PROGRAM, active=1)]})
        board.handle("COMM_FTP_DELETE_FILES", {"path": "/0:/SmartScenes/", "files": ["1700000500"], "user": 5},
                     PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"]), ("COMM_FTP_DELETE_FILES", 0))
        self.assertEqual((board.programs, file_of(board, "1700000500")), ([], None))

    def test_switch_echoes_the_state(self):
        host, board = make_board({"programs": [dict(PROGRAM, active=1)]})
        board.handle("COMM_BR_CHANGE_SMART_SCENE_STATE", {"id": 1700000500, "active": 0, "user": 5}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"], body["id"], body["active"]),
                         ("COMM_BR_CHANGE_SMART_SCENE_STATE", 0, 1700000500, 0))
        self.assertEqual(board.programs[0]["active"], 0)
        self.assertNotIn("active", file_of(board, "1700000500"))


class DemoProgramsTest(unittest.TestCase):
    def test_demo_home_has_three_programs_with_files(self):
        with open(DEMO, encoding="utf-8") as f:
            description = Description(json.load(f))
        main = [b for b in description.boards if b.uid == "QVDEMO000011"][0]
        host, board = make_board({"programs": main.programs})
        programs = board.programs
        self.assertEqual(len(programs), 3)
        self.assertEqual(sorted(p["active"] for p in programs), [0, 1, 1])
        self.assertTrue(any(len(p["triggers"]) > 1 and len(p["thenList"]) > 1 for p in programs))
        for p in programs:
            self.assertEqual(file_of(board, p["id"]), {k: v for k, v in p.items() if k != "active"})


if __name__ == "__main__":
    unittest.main()
