#pragma once
// A dotted version text ("9.6.8") compared number by number: the update check
// and the "was the client updated since it last ran" check use it.

#include <QString>

class AppVersion
{
public:
    explicit AppVersion(const QString &version = QString()) : version(version) {}

    // True when this version is higher than `other`: the first part that
    // differs decides; equal versions and a prefix of the other are not higher.
    // Versions of other shapes never fail: a part the other version lacks, and
    // a part that is not a decimal number, count as 0 (so "9.6.1" is higher
    // than "9.6", and "9.x" equals "9.0").
    bool biggerThan(const AppVersion &other) const;

    QString version;
};
