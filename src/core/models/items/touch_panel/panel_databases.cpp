/*
 * Joins a panel's own configuration to account text that is written once per building and cached.
 * A cached head is reused only for the same user and building objects; invalidate drops them all
 * and raises the revision, by which panels notice that their copy is old.
 */
#include "models/items/touch_panel/panel_databases.h"

#include "constants/json.h"
#include "models/building.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/user.h"

#include <stdexcept>

namespace {
// The account writes "tpConfig" last: written as null, the text ends with it
// and the value can be replaced by each panel's.
constexpr std::string_view kNullTail = "null}";
} // namespace

QByteArray PanelDatabases::database(const std::shared_ptr<User> &user, const std::shared_ptr<Building> &building,
                                    const TouchPanelConfig &config)
{
    if (!user || !building)
        throw std::invalid_argument("no account or building to write");
    auto it = m_written.find(building.get());
    // The map key is a bare address that a later building could reuse; the weak pointers reveal
    // that, since an expired one locks to null.
    const bool current = it != m_written.end() && it->second.user.lock() == user
                         && it->second.building.lock() == building;
    if (!current) {
        Json account = user->toJson(building.get(), nullptr);
        account["tpConfig"] = nullptr;
        std::string text = json::dump(account);
        if (!text.ends_with(kNullTail))
            throw std::logic_error("the account does not end with its panel configuration");
        text.resize(text.size() - kNullTail.size());
        ++m_writes;
        it = m_written.insert_or_assign(building.get(), Written{user, building, std::move(text)}).first;
    }
    const std::string tail = json::dump(config.toJson());
    const std::string &head = it->second.head;
    QByteArray out;
    out.reserve(qsizetype(head.size() + tail.size() + 1));
    out.append(head.data(), qsizetype(head.size()));
    out.append(tail.data(), qsizetype(tail.size()));
    // Restores the brace cut off together with the null: the head ends in "tpConfig": and the tail
    // is its value.
    out.append('}');
    return out;
}

void PanelDatabases::invalidate()
{
    m_written.clear();
    ++m_revision;
}
