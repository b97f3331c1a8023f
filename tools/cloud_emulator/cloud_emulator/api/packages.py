"""Installer packages: a main board with the sub-devices reserved for it, and
the default item types of hardware versions.

A package is found by its main board's uid; a board's version is the catalogue
version whose type name occurs in the uid as a whole name (not run on into a
letter), the longest such name winning. The emulator keeps packages in
"packages" of the state: {main uid: [reserved uids]}. Default item types are
seeded under "versionDefaultItemTypes" of the catalogues (rows
{"version_default_id", "item_type_id", "default_add_count"}).
"""

import re

from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

UID_RE = re.compile(r"[A-Za-z0-9_-]{1,64}")
MAX_RESERVED = 64


def _versions(emu):
    return emu.state.data["catalogues"].get("versions") or []


def version_of(emu, uid):
    best = None
    for v in _versions(emu):
        name = v.get("type_name") or ""
        if not name:
            continue
        for m in re.finditer(re.escape(name), uid):
            before = uid[m.start() - 1] if m.start() > 0 else ""
            after = uid[m.end()] if m.end() < len(uid) else ""
            if not (before.isalpha() and name[0].isalpha()) and not (after.isalpha() and name[-1].isalpha()):
                if best is None or len(name) > len(best.get("type_name") or ""):
                    best = v
                break
    return best


def _check_uid(uid, field="uid"):
    if not isinstance(uid, str) or not UID_RE.fullmatch(uid):
        raise invalid(field, "The %s format is invalid." % field)


def _device_record(emu, uid, record_id):
    version = version_of(emu, uid) or {}
    return {"id": record_id, "uid": uid, "pk": "", "dv": 0, "qr_code": "",
            "version_id": version.get("id", 0),
            "version_default_id": version.get("id", 0)}


def _packages(emu):
    return emu.state.data.setdefault("packages", {})


@route("deviceReservationDetails")
def reservation_details(emu, req):
    uid = req.text("uid")
    _check_uid(uid)
    version = version_of(emu, uid)
    if version is None or version.get("subset_device") != 1:
        raise ApiError(422, {"uid": ["This board cannot hold sub-devices."]})
    reserved = _packages(emu).get(uid, [])
    sub_versions = [v for v in _versions(emu) if v.get("subset_device") != 1]
    return json_reply({
        "device": _device_record(emu, uid, 9000),
        "subVersions": [{"id": v["id"]} for v in sub_versions],
        "reservedDevices": [_device_record(emu, u, 9001 + n) for n, u in enumerate(reserved)],
    })


@route("deviceReservation")
def reservation(emu, req):
    uid = req.param("uid")
    _check_uid(uid)
    wanted = req.param("reservedDevices")
    if not isinstance(wanted, list) or len(wanted) > MAX_RESERVED:
        raise invalid("reservedDevices", "The reserved devices must be a list.")
    kept = []
    for u in wanted:
        # The server takes only boards it knows a version of.
        if isinstance(u, str) and UID_RE.fullmatch(u) and version_of(emu, u) is not None and u not in kept:
            kept.append(u)
    _packages(emu)[uid] = kept
    emu.state.changed()
    return json_reply({"reservedDevices": [_device_record(emu, u, 9001 + n) for n, u in enumerate(kept)]})


@route("getVersionDefaultItemTypes")
def version_default_item_types(emu, req):
    ids = req.param("versionDefaultIds")
    if not isinstance(ids, list) or not all(isinstance(i, int) and not isinstance(i, bool) for i in ids):
        raise invalid("versionDefaultIds", "The versionDefaultIds must be a list of integers.")
    rows = emu.state.data["catalogues"].get("versionDefaultItemTypes") or []
    return json_reply({"versionDefaultItemType": [r for r in rows if r.get("version_default_id") in ids]})
