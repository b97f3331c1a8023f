#!/usr/bin/python3
"""Runs the board emulator: /usr/bin/python3 tools/board_emulator/emulate.py --help"""

import sys

from board_emulator.server import main

if __name__ == "__main__":
    sys.exit(main())
