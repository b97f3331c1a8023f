"""A board's file system: "/0:" internal storage, "/1:" the SD card.

Files live in memory; with a mirror folder every stored file is also written
below it (board path "/0:/Scenes/1" -> MIRROR/0:/Scenes/1) so that a test can
read what a client uploaded. Board paths come from the client, so each part is
checked: no "." or "..", no backslash, no NUL; nothing can leave the mirror.
"""

import os
import shutil
from pathlib import Path


class PathError(ValueError):
    pass


def split_path(path):
    if not isinstance(path, str) or not path.startswith("/"):
        raise PathError("board path %r must start with '/'" % (path,))
    parts = [p for p in path.split("/") if p]
    for p in parts:
        if p in (".", "..") or "\\" in p or "\0" in p:
            raise PathError("board path %r has a forbidden part %r" % (path, p))
    return parts


def normalize(path):
    """"/1:/Music/" -> "/1:/Music"; raises PathError for a bad or empty path."""
    parts = split_path(path)
    if not parts:
        raise PathError("board path %r names nothing" % (path,))
    return "/" + "/".join(parts)


def parent_of(norm):
    return norm.rsplit("/", 1)[0] or "/"


class FileStore:
    def __init__(self, files=None, mirror_dir=None):
        self.files = {}
        self.folders = set()
        self.mirror_dir = Path(mirror_dir) if mirror_dir else None
        for path, data in (files or {}).items():
            self.put(path, data)

    # --- files ---
    def get(self, path):
        return self.files.get(normalize(path))

    def exists(self, path):
        return normalize(path) in self.files

    def put(self, path, data):
        norm = normalize(path)
        self.files[norm] = bytes(data)
        self._mirror_write(norm, data)
        return norm

    def delete(self, path):
        norm = normalize(path)
        found = self.files.pop(norm, None) is not None
        if found:
            self._mirror_remove(norm)
        return found

    # --- folders ---
    def _is_folder(self, norm):
        if norm in self.folders:
            return True
        prefix = norm + "/"
        return any(p.startswith(prefix) for p in list(self.files) + list(self.folders))

    def make_folder(self, path):
        norm = normalize(path)
        self.folders.add(norm)
        if self.mirror_dir:
            self._mirror_path(norm).mkdir(parents=True, exist_ok=True)
        return norm

    def delete_folder(self, path):
        norm = normalize(path)
        prefix = norm + "/"
        found = self._is_folder(norm)
        for p in [p for p in self.files if p.startswith(prefix)]:
            del self.files[p]
        self.folders = {f for f in self.folders if f != norm and not f.startswith(prefix)}
        if self.mirror_dir and found:
            shutil.rmtree(self._mirror_path(norm), ignore_errors=True)
        return found

    def rename(self, old, new):
        """Moves a file or a folder; False when there is nothing to move, or
        the target is taken, or a folder would go inside itself (the card
        never loses an entry to a rename)."""
        old_n, new_n = normalize(old), normalize(new)
        if new_n == old_n or new_n in self.files or self._is_folder(new_n) \
                or new_n.startswith(old_n + "/"):
            return False
        if old_n in self.files:
            self.put(new_n, self.files[old_n])
            self.delete(old_n)
            return True
        if self._is_folder(old_n):
            prefix = old_n + "/"
            for p in [p for p in self.files if p.startswith(prefix)]:
                self.put(new_n + p[len(old_n):], self.files[p])
                self.delete(p)
            self.folders = {new_n + f[len(old_n):] if (f == old_n or f.startswith(prefix)) else f
                            for f in self.folders}
            return True
        return False

    def list_folder(self, path):
        """Entries directly in a folder: folders first, then files, each by name."""
        norm = normalize(path)
        prefix = norm + "/"
        folders, files = set(), {}
        for p in list(self.files) + sorted(self.folders):
            if not p.startswith(prefix):
                continue
            rest = p[len(prefix):]
            head = rest.split("/", 1)[0]
            if "/" in rest or p in self.folders:
                folders.add(head)
            else:
                files[head] = len(self.files[p])
        entries = [{"name": n, "folder": True, "size": 0} for n in sorted(folders)]
        entries += [{"name": n, "folder": False, "size": files[n]} for n in sorted(files)]
        return entries

    # --- mirror ---
    def _mirror_path(self, norm):
        target = self.mirror_dir.joinpath(*norm.split("/")[1:])
        root = os.path.realpath(self.mirror_dir)
        if os.path.commonpath([root, os.path.realpath(target)]) != root:
            raise PathError("board path %r leaves the mirror folder" % norm)
        return target

    def _mirror_write(self, norm, data):
        if not self.mirror_dir:
            return
        target = self._mirror_path(norm)
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(bytes(data))

    def _mirror_remove(self, norm):
        if not self.mirror_dir:
            return
        try:
            self._mirror_path(norm).unlink()
        except FileNotFoundError:
            pass
