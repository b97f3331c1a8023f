"""The cloud's data, kept in the data folder given on the command line.

data folder/
  state.json          accounts, buildings, catalogues, guest links, tickets,
                      messages, broker settings, token digests (never tokens)
  storage/<building>/<folder>/<yyyy-mm-dd HH-MM-SS>.data   building file storage
  remotes/<building>/<version>.bin                          remote library uploads
  tickets/<message id>/<file id>-<base name>                ticket attachments
  images/<base name>                                        floor plans (put there by hand or by a test)

A data folder without state.json is seeded from the account fixture; one that
has it is taken as it is (a restarted emulator goes on where it stopped).
Every path inside the folder is built from checked parts: a name that arrives
from outside is reduced to its base name first, and a part with a folder
separator, "." or ".." is refused.
"""

import copy
import hashlib
import json
import os
import re
import secrets
import threading

FORMAT = 1
MOBILE_RE = re.compile(r"^09\d{9}$")
CATALOGUE_KEYS = ("cameraTypes", "itemTypes", "touchKeyTypes", "versions", "versionDefaults")
WRAPPER_KEYS = {"accounts", "guestLinks", "messages", "mqttVersion", "brokerSettings", "appVersion",
                "tickets", "conversations", "helps", "crmInfo", "buildingMeta"}
DEFAULT_MOBILE = "09120000000"

# Help pages for the tags the client's help buttons ask for, "dashboard" with
# several (a list to choose from), the others with one; a fixture's own
# "helps" replace them all.
_HELP_TAGS = ("general", "generalTab", "userTab", "wifiTab", "clockTab", "locationTab", "cameraTab", "simTab",
              "security", "scenario", "program", "pixel", "music")
DEFAULT_HELPS = dict(
    {tag: [{"title": "راهنمای " + tag, "uuid": "help-" + tag.lower(), "text": "Help page of " + tag}]
     for tag in _HELP_TAGS},
    dashboard=[{"title": "شروع کار", "uuid": "help-dashboard-start", "text": "First steps"},
               {"title": "ساختمان ها", "uuid": "help-dashboard-buildings", "text": "Buildings"},
               {"title": "حساب کاربری", "uuid": "help-dashboard-account", "text": "The account"}])


class FixtureError(ValueError):
    """An account fixture or a state file that cannot be used."""


def _digest(token):
    return hashlib.sha256(token.encode("utf-8")).hexdigest()


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


class State:
    def __init__(self, folder, data):
        self.folder = os.path.abspath(folder)
        self.data = data
        self.lock = threading.RLock()
        self.dirty = False

    # --- loading and saving ---
    @classmethod
    def open(cls, folder, fixture_path=None):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "state.json")
        if os.path.exists(path):
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as err:
                raise FixtureError("cannot read %s: %s" % (path, err)) from err
            if not isinstance(data, dict) or data.get("format") != FORMAT:
                raise FixtureError("%s is not a state file of this emulator" % path)
            state = cls(folder, data)
            state.seeded_from = None
            return state
        if not fixture_path:
            raise FixtureError("the data folder has no state yet: --account FILE is needed")
        try:
            with open(fixture_path, encoding="utf-8") as f:
                fixture = json.load(f)
        except (OSError, ValueError) as err:
            raise FixtureError("cannot read the account fixture %s: %s" % (fixture_path, err)) from err
        data = seed(fixture)
        libraries = data.pop("remoteSeed", {})
        state = cls(folder, data)
        state.seed_remote_libraries(libraries)
        state.seeded_from = os.path.abspath(fixture_path)
        state.save()
        return state

    def changed(self):
        self.dirty = True

    def seed_remote_libraries(self, libraries):
        """A building's first remote library (a list of remote records), kept
        as its version 1 in plain JSON, which clients read as well as the
        enciphered form they upload."""
        for building_id, library in sorted(libraries.items()):
            path = self.path("remotes", str(building_id), "1.bin", create=True)
            with open(path, "wb") as f:
                f.write(json.dumps(library, ensure_ascii=False).encode("utf-8"))
            self.building_meta(int(building_id))["remotesVersion"] = 1

    def save(self):
        path = os.path.join(self.folder, "state.json")
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.data, f, ensure_ascii=False, indent=1)
        os.replace(tmp, path)
        self.dirty = False

    def save_if_changed(self):
        if self.dirty:
            self.save()

    # --- paths inside the data folder ---
    def path(self, *parts, create=False):
        """A path inside the data folder; every part must be a plain name."""
        for part in parts:
            part = str(part)
            if part in ("", ".", "..") or "/" in part or "\\" in part or "\0" in part:
                raise ValueError("not a plain name: %r" % part)
        full = os.path.join(self.folder, *[str(p) for p in parts])
        if os.path.commonpath([self.folder, os.path.realpath(full)]) != os.path.realpath(self.folder):
            raise ValueError("outside the data folder: %r" % (parts,))
        if create:
            os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    # --- counters ---
    def next_id(self, kind):
        counters = self.data.setdefault("counters", {})
        counters[kind] = counters.get(kind, 0) + 1
        self.changed()
        return counters[kind]

    # --- accounts ---
    def accounts(self):
        return self.data["accounts"]

    def account_by_mobile(self, mobile):
        return next((a for a in self.data["accounts"] if a["mobile"] == mobile), None)

    def account_by_id(self, account_id):
        return next((a for a in self.data["accounts"] if a["id"] == account_id), None)

    def add_account(self, mobile, name):
        # Building rows name people without an account here too.
        used = {a["id"] for a in self.data["accounts"]}
        used |= {u.get("id") for b in self.data["buildings"] for u in (b.get("users") or []) if isinstance(u, dict)}
        account_id = self.next_id("user")
        while account_id in used:
            account_id = self.next_id("user")
        record = {"crmToken": "", "name": name or "", "username": "", "mobile": mobile, "email": "",
                  "password": "", "role": "admin", "id": account_id, "email_verified": 0,
                  "employees": [], "isAdmin": False, "scene": 1, "sms": 1, "building_user_id": 0}
        account = {"id": account_id, "mobile": mobile, "record": record, "buildingIds": []}
        self.data["accounts"].append(account)
        self.changed()
        return account

    # --- buildings ---
    def building(self, building_id):
        return next((b for b in self.data["buildings"] if b.get("id") == building_id), None)

    def building_meta(self, building_id):
        meta = self.data.setdefault("buildingMeta", {})
        return meta.setdefault(str(building_id), {"remotesVersion": 0, "employeeMinutes": 0, "ticketBadge": 0})

    # --- tokens: only their SHA-256 digests are kept ---
    def issue_token(self, owner):
        token = "%d|%s" % (self.next_id("token"), secrets.token_urlsafe(30))
        self.data["tokens"][_digest(token)] = owner
        self.changed()
        return token

    def token_owner(self, token):
        if not token:
            return None
        return self.data["tokens"].get(_digest(token))

    # --- guest links ---
    def guest_link(self, uuid):
        return next((g for g in self.data["guestLinks"] if g["uuid"] == uuid), None)

    def put_guest_link(self, link):
        links = self.data["guestLinks"]
        links[:] = [g for g in links if g["uuid"] != link["uuid"]] + [link]
        self.changed()


def _check_mobile(mobile, where):
    if not isinstance(mobile, str) or not MOBILE_RE.match(mobile):
        raise FixtureError("%s: mobile %r is not an 11-digit number starting with 09" % (where, mobile))


def make_guest_link(raw, where):
    if not isinstance(raw, dict):
        raise FixtureError("%s must be an object" % where)
    uuid = raw.get("uuid")
    bid = raw.get("building_id")
    if not isinstance(uuid, str) or not uuid or not _is_int(bid):
        raise FixtureError("%s needs \"uuid\" (text) and \"building_id\" (integer)" % where)
    unknown = set(raw) - {"uuid", "building_id", "name", "confirm", "confirmed", "expired"}
    if unknown:
        raise FixtureError("%s: unknown keys %s" % (where, sorted(unknown)))
    return {"uuid": uuid, "building_id": bid, "name": str(raw.get("name", "Guest")),
            "confirm": bool(raw.get("confirm", False)), "confirmed": bool(raw.get("confirmed", False)),
            "expired": bool(raw.get("expired", False))}


def default_broker_settings(version):
    # Generated per data folder: no broker password is built into the emulator.
    password = secrets.token_urlsafe(12)
    return {"version": version,
            "mqtt": {"url": "127.0.0.1", "port": 8883, "username": "quorvel-emulator", "password": password},
            "mqtt_backup": {"url": "127.0.0.1", "port": 8884, "username": "quorvel-emulator",
                            "password": password},
            "wss": {"url": "127.0.0.1", "port": 8443},
            "wss_backup": {"url": "127.0.0.1", "port": 8444}}


def seed(fixture):
    """The first state of a data folder, from an account fixture: one account
    record (the record the synchronisation returns) or an object with
    "accounts" (a list of such records) and further seed data."""
    if not isinstance(fixture, dict):
        raise FixtureError("the account fixture must be a JSON object")
    if "accounts" in fixture:
        unknown = set(fixture) - WRAPPER_KEYS
        if unknown:
            raise FixtureError("unknown keys in the account fixture: %s" % sorted(unknown))
        records = fixture["accounts"]
        if not isinstance(records, list) or not records:
            raise FixtureError("\"accounts\" must be a non-empty list")
        extra = fixture
    else:
        records = [fixture]
        extra = {}

    data = {"format": FORMAT, "counters": {}, "accounts": [], "buildings": [], "catalogues": {},
            "tokens": {}, "guestLinks": [], "messages": [], "tickets": [], "conversations": [],
            "helps": {}, "crmInfo": [], "buildingMeta": {}}
    max_user = 0
    remote_seed = {}
    for n, raw in enumerate(records):
        where = "account %d" % n
        if not isinstance(raw, dict):
            raise FixtureError("%s must be an object" % where)
        record = copy.deepcopy(raw)
        record.pop("token", None)  # tokens are issued at login, never seeded
        mobile = record.get("mobile") or (DEFAULT_MOBILE if n == 0 else None)
        _check_mobile(mobile, where)
        record["mobile"] = mobile
        if any(a["mobile"] == mobile for a in data["accounts"]):
            raise FixtureError("%s: mobile %s is used twice" % (where, mobile))
        account_id = record.get("id")
        if not _is_int(account_id) or account_id <= 0:
            account_id = max([a["id"] for a in data["accounts"]] + [1000]) + 1
            record["id"] = account_id
        if any(a["id"] == account_id for a in data["accounts"]):
            raise FixtureError("%s: user id %d is used twice" % (where, account_id))
        max_user = max(max_user, account_id)
        libraries = record.pop("remoteLibraries", None) or {}
        if not isinstance(libraries, dict) or not all(
                str(k).isdigit() and isinstance(v, list) for k, v in libraries.items()):
            raise FixtureError("%s: \"remoteLibraries\" must map building ids to lists" % where)
        remote_seed.update({int(k): copy.deepcopy(v) for k, v in libraries.items()})
        buildings = record.pop("buildings", None) or []
        if not isinstance(buildings, list):
            raise FixtureError("%s: \"buildings\" must be a list" % where)
        for key in CATALOGUE_KEYS:
            if key in record:
                value = record.pop(key)
                if value is not None and key not in data["catalogues"]:
                    data["catalogues"][key] = value
        ids = []
        for b in buildings:
            if not isinstance(b, dict) or not _is_int(b.get("id")):
                raise FixtureError("%s: every building needs an integer \"id\"" % where)
            if b["id"] in ids:
                continue  # the account reader keeps the first of repeated buildings too
            ids.append(b["id"])
            if data_building(data, b["id"]) is None:
                data["buildings"].append(copy.deepcopy(b))
        data["accounts"].append({"id": account_id, "mobile": mobile, "record": record, "buildingIds": ids})
    data["counters"]["user"] = max_user

    data["guestLinks"] = [make_guest_link(g, "guestLinks[%d]" % i) for i, g in enumerate(extra.get("guestLinks", []))]
    for key in ("messages", "tickets", "conversations", "crmInfo"):
        if not isinstance(extra.get(key, []), list):
            raise FixtureError("\"%s\" must be a list" % key)
        data[key] = copy.deepcopy(extra.get(key, []))
    for key in ("helps", "buildingMeta"):
        if not isinstance(extra.get(key, {}), dict):
            raise FixtureError("\"%s\" must be an object" % key)
        data[key] = copy.deepcopy(extra.get(key, {}))
    if not data["helps"]:
        data["helps"] = copy.deepcopy(DEFAULT_HELPS)
    if not data["crmInfo"]:
        data["crmInfo"] = [{"id": 1, "table_field_id": 1, "name": "open", "value": "Open"},
                           {"id": 2, "table_field_id": 1, "name": "answered", "value": "Answered"},
                           {"id": 3, "table_field_id": 2, "name": "support", "value": "Support"}]
    mqtt_version = extra.get("mqttVersion", records[0].get("mqttVersion", 1) if isinstance(records[0], dict) else 1)
    if not _is_int(mqtt_version):
        raise FixtureError("\"mqttVersion\" must be an integer")
    data["brokerSettings"] = copy.deepcopy(extra.get("brokerSettings")) or default_broker_settings(mqtt_version)
    data["mqttVersion"] = mqtt_version
    data["appVersion"] = copy.deepcopy(extra.get("appVersion")) or {
        "version": "0.0.0", "lastForceVersion": "0.0.0", "deadline": "2100-01-01 00:00:00"}
    for key, start in (("ticket", data["tickets"]), ("conversation", data["conversations"])):
        data["counters"][key] = max([t.get("id", 0) for t in start if isinstance(t, dict)] + [0])
    if remote_seed:
        data["remoteSeed"] = remote_seed  # taken out again by State.load
    return data


def data_building(data, building_id):
    return next((b for b in data["buildings"] if b.get("id") == building_id), None)
