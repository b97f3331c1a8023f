/*
 * Edits the button records of an air-conditioner frame and learns new ones. The learner turns each
 * capture into a record named after its combination and degree, and applyLearned swaps the
 * finished set into the editor's list. Records are matched by name, and saveBody compares the
 * edited list with the one opened to sort them into inserts, updates and deletes.
 */
#include "models/items/universal_remote/remotes/ir/ir_ac_brand_editor.h"

#include <QStringList>

namespace acbrand {

QString codesText(const std::vector<int> &codes)
{
    QStringList parts;
    parts.reserve(qsizetype(codes.size()));
    for (int c : codes)
        parts << QString::number(c);
    return parts.join(QStringLiteral(", "));
}

QString combinationKey(bool swing, ACMode mode, ACFan fan)
{
    return QStringList{swing ? QStringLiteral("t") : QStringLiteral("f"), urremote::modeCode(mode),
                       urremote::fanCode(fan)}
        .join(QLatin1Char('_'));
}

int lastTemperature(ACMode mode) { return urremote::modeHasTemperature(mode) ? 32 : 16; }

} // namespace acbrand

namespace {

// A record that is no object, or has no text as its name, reads as an empty name instead of
// throwing.
QString _acBrandName(const Json &record)
{
    const auto it = record.is_object() ? record.find("name") : record.end();
    return record.is_object() && it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                                       : QString();
}

Json _acBrandRecord(const QString &name, const std::vector<int> &codes)
{
    Json r = Json::object();
    r["name"] = name.toStdString();
    r["frequency"] = acbrand::kFrequency;
    r["data"] = acbrand::codesText(codes).toStdString();
    return r;
}

} // namespace

IRACBrandEditorModel::IRACBrandEditorModel(std::vector<Json> list) : buttons(std::move(list))
{
    // Copied from the member, since list has been moved from by now.
    initialButtons = buttons;
}

bool IRACBrandEditorModel::capture(const std::vector<int> &codes)
{
    if (!capturingPower)
        return false;
    // The old off code goes first so that a single "Power" record remains. Clearing the flag below
    // makes further captures ignored until it is set again.
    removePower();
    buttons.push_back(_acBrandRecord(urremote::acOffName(), codes));
    capturingPower = false;
    return true;
}

bool IRACBrandEditorModel::hasPower() const
{
    for (const Json &b : buttons)
        if (_acBrandName(b) == urremote::acOffName())
            return true;
    return false;
}

void IRACBrandEditorModel::removePower()
{
    std::erase_if(buttons, [](const Json &b) { return _acBrandName(b) == urremote::acOffName(); });
}

bool IRACBrandEditorModel::codeExists(bool swing, ACMode mode, ACFan fan) const
{
    const QString key = acbrand::combinationKey(swing, mode, fan);
    // One temperature is enough: "f_c_a" is found within "f_c_a_16".
    for (const Json &b : buttons)
        if (_acBrandName(b).contains(key))
            return true;
    return false;
}

void IRACBrandEditorModel::removeWhereNameContains(const QString &part)
{
    std::erase_if(buttons, [&part](const Json &b) { return _acBrandName(b).contains(part); });
}

void IRACBrandEditorModel::removeCombination(bool swing, ACMode mode, ACFan fan)
{
    removeWhereNameContains(acbrand::combinationPrefix(swing, mode, fan));
}

void IRACBrandEditorModel::applyLearned(bool swing, ACMode mode, ACFan fan, const std::vector<Json> &learned)
{
    // Must come before the insert: the learned names carry the same prefix and would be erased
    // with the old ones.
    removeCombination(swing, mode, fan);
    buttons.insert(buttons.end(), learned.begin(), learned.end());
}

Json IRACBrandEditorModel::saveBody() const
{
    const auto firstNamed = [](const std::vector<Json> &list, const QString &name) -> const Json * {
        for (const Json &b : list)
            if (_acBrandName(b) == name)
                return &b;
        return nullptr;
    };
    Json inserts = Json::array(), updates = Json::array(), deletes = Json::array();
    // Opened with "Power" and "f_c_a_16", then edited to "f_c_a_16" and "f_c_a_17": "Power" is
    // deleted by its id, "f_c_a_16" is updated and "f_c_a_17" inserted.
    for (const Json &old : initialButtons)
        if (!firstNamed(buttons, _acBrandName(old)))
            deletes.push_back(Json{{"id", old.is_object() && old.contains("id") ? old["id"] : Json()}});
    for (const Json &b : buttons) {
        const Json *old = firstNamed(initialButtons, _acBrandName(b));
        if (!old) {
            inserts.push_back(b);
            continue;
        }
        Json u = Json::object();
        // The id comes from the opened record because a newly captured one has none. A button
        // removed and learned again under the same name is thus an update. Kept records are listed
        // too, whether or not their data changed.
        u["id"] = old->contains("id") ? (*old)["id"] : Json();
        u["data"] = b.contains("data") ? b["data"] : Json();
        updates.push_back(u);
    }
    Json body = Json::object();
    if (!inserts.empty())
        body["insert_list"] = inserts;
    if (!updates.empty())
        body["update_list"] = updates;
    if (!deletes.empty())
        body["delete_list"] = deletes;
    return body;
}

IRACBrandLearnerModel::Result IRACBrandLearnerModel::capture(const std::vector<int> &codes)
{
    const int last = acbrand::lastTemperature(mode);
    if (!started || paused || finished || temp > last)
        return Result::Ignored;
    const QString text = acbrand::codesText(codes);
    // The length counts digits and separators alike; 512 characters still pass. temp does not
    // move, so after understood() the next capture is for the same degree.
    if (text.size() > acbrand::kMaxCodeText) {
        paused = true;
        return Result::TooLong;
    }
    learned.push_back(_acBrandRecord(acbrand::combinationPrefix(swing, mode, fan) + QString::number(temp), codes));
    // A mode with temperatures finishes after 17 records, 16 to 32; one without finishes after its
    // first.
    if (temp == last) {
        finished = true;
        return Result::Finished;
    }
    ++temp;
    return Result::Stored;
}

// Swing, mode and fan are kept. Captures are ignored until started is set again.
void IRACBrandLearnerModel::startAgain()
{
    learned.clear();
    temp = 16;
    started = false;
    finished = false;
    paused = false;
}
