#pragma once
// What the administrator's panel items serve, built once per state of the
// account rather than once per panel: the account limited to one building is
// the bulk of every panel's database and the same for all of them; only the
// trailing configuration differs. So that part is written once, when the
// first panel asks after the account changed, and each panel appends its own
// configuration to it. The text is byte for byte what writing the whole
// account with that panel's configuration gives (TouchPanel::generateTPDatabase).

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Building;
class TouchPanelConfig;
class User;

class PanelDatabases
{
public:
    // The database of a panel of `building` with `config`, as compact JSON
    // text. Throws what writing the account throws.
    QByteArray database(const std::shared_ptr<User> &user, const std::shared_ptr<Building> &building,
                        const TouchPanelConfig &config);

    // The account changed (replaced, synchronised, saved): what was written
    // is dropped and the next ask writes it again.
    void invalidate();
    // Counts the changes: a panel whose database was made at the current
    // revision need not ask again.
    std::uint64_t revision() const { return m_revision; }
    // How many times the account part was written (what the cache saves).
    int accountWrites() const { return m_writes; }

private:
    struct Written
    {
        std::weak_ptr<User> user;
        std::weak_ptr<Building> building;
        std::string head; // the whole text up to the configuration's value
    };
    std::map<const Building *, Written> m_written;
    std::uint64_t m_revision = 1;
    int m_writes = 0;
};
