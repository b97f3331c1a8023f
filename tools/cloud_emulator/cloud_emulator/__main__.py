import sys

from cloud_emulator.server import main

sys.exit(main())
