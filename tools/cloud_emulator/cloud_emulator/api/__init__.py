"""Endpoint handlers, one module per family. Importing this package registers
them all (registry.HANDLERS). A later family adds its module here."""

from cloud_emulator.api import registry  # noqa: F401
from cloud_emulator.api import session, service, storage, tickets  # noqa: F401
from cloud_emulator.api import item_names  # noqa: F401
from cloud_emulator.api import pictures  # noqa: F401
from cloud_emulator.api import gsm  # noqa: F401
from cloud_emulator.api import alarm  # noqa: F401
from cloud_emulator.api import stair  # noqa: F401
from cloud_emulator.api import touch_panel  # noqa: F401
from cloud_emulator.api import remote_codes  # noqa: F401
from cloud_emulator.api import music  # noqa: F401
from cloud_emulator.api import users  # noqa: F401
from cloud_emulator.api import packages  # noqa: F401
from cloud_emulator.api import structure  # noqa: F401
