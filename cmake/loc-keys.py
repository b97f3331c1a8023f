#!/usr/bin/env python3
"""Writes the class of the views' text keys (LocKeys) from the text tables.

    loc-keys.py OUTPUT TABLE.cpp...

Every row of the tables ({"key", ...}) becomes a QString property of the same
name: Loc.s.key in QML reads it. A class made by moc keeps its property table
in the program's read-only data, where a property map built the same table
on the heap at every start.
"""

import re
import sys

ROW = re.compile(r'^\s*\{"([A-Za-z_][A-Za-z0-9_]*)",')


def main():
    out, tables = sys.argv[1], sys.argv[2:]
    keys = []
    for table in sorted(tables):
        with open(table, encoding="utf-8") as f:
            keys += [m.group(1) for m in map(ROW.match, f) if m]
    if len(set(keys)) != len(keys):
        sys.exit("loc-keys.py: a key is in the tables twice")
    lines = ["// Written by cmake/loc-keys.py from the text tables (see there).",
             "#pragma once", "", "#include <QObject>", "#include <QString>", "",
             "class LocKeys : public QObject", "{", "    Q_OBJECT"]
    lines += [f"    Q_PROPERTY(QString {k} MEMBER m_{i} NOTIFY textsChanged FINAL)" for i, k in enumerate(keys)]
    lines += ["", "public:", "    using QObject::QObject;", f"    static constexpr int kCount = {len(keys)};",
              "    // The key of text `i` and where the text is kept.",
              "    static const char *key(int i) { return kKeys[i]; }",
              "    QString &text(int i) { return this->*kMembers[i]; }", "",
              "signals:", "    void textsChanged();", "", "private:",
              "    static const char *const kKeys[kCount];", "    static QString LocKeys::*const kMembers[kCount];"]
    lines += [f"    QString m_{i};" for i in range(len(keys))]
    lines += ["};", "", "inline const char *const LocKeys::kKeys[LocKeys::kCount] = {"]
    lines += [f'    "{k}",' for k in keys]
    lines += ["};", "inline QString LocKeys::*const LocKeys::kMembers[LocKeys::kCount] = {"]
    lines += [f"    &LocKeys::m_{i}," for i in range(len(keys))]
    lines += ["};", ""]
    text = "\n".join(lines)
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
