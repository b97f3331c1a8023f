import sys

from board_emulator.server import main

sys.exit(main())
