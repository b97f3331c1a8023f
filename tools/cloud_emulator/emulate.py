#!/usr/bin/python3
"""Runs the cloud emulator: /usr/bin/python3 tools/cloud_emulator/emulate.py --help"""

import sys

from cloud_emulator.server import main

if __name__ == "__main__":
    sys.exit(main())
