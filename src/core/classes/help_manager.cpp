/*
 * Asks the server for the help pages of a tag and acts on how many usable entries come back. The
 * reply is parsed into entries; a single one becomes an address handed to the desktop, while
 * several go to the caller's list handler. The outcome arrives later through the done callback,
 * not as a return value.
 */
#include "classes/help_manager.h"

#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/api/api_manager.h"

#include <QDebug>

std::vector<HelpEntry> HelpManager::parseList(const QString &replyText)
{
    std::vector<HelpEntry> entries;
    std::optional<Json> reply = json::parse(replyText.toStdString());
    if (!reply || !reply->is_array())
        return entries;
    for (const Json &row : *reply) {
        if (!row.is_object())
            continue;
        // The uuid is what the page address is built from, so a row without one is dropped,
        // whereas a missing title just stays empty.
        auto uuid = row.find("uuid");
        if (uuid == row.end() || !uuid->is_string() || uuid->get<std::string>().empty())
            continue;
        HelpEntry e;
        e.uuid = QString::fromStdString(uuid->get<std::string>());
        auto title = row.find("title");
        if (title != row.end() && title->is_string())
            e.title = QString::fromStdString(title->get<std::string>());
        entries.push_back(e);
    }
    return entries;
}

QUrl HelpManager::helpPageUrl(const QString &uuid, const QString &tag) const
{
    QString base = m_settings.helpPagesUrl;
    // The setting may be given with or without its final slash; the address gets exactly one here.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The uuid comes from the server: it stays one path segment of the help address.
    const QByteArray address = base.toUtf8() + QUrl::toPercentEncoding(uuid) + "?limitationTag="
                               + QUrl::toPercentEncoding(tag);
    // The parts are already percent-encoded, so a uuid "a/b" travels as "a%2Fb" and a "&" in the
    // tag as "%26" instead of starting another parameter.
    return QUrl::fromEncoded(address);
}

bool HelpManager::openHelpPage(const QString &uuid, const QString &tag, QString *error)
{
    const QUrl url = helpPageUrl(uuid, tag);
    if (UrlOpener::open(m_desktop, url))
        return true;
    const QString why = QStringLiteral("Could not launch ") + url.toString();
    qWarning().noquote() << why;
    if (error)
        *error = why;
    return false;
}

void HelpManager::showHelp(const QString &tag, ListHandler showList, std::function<void(Shown)> done)
{
    auto api = ApiManager::create(m_account, nullptr, Urls::getHelpList, true, Json{{"tag", tag.toStdString()}});
    // The callback holds a copy of this manager, so the original may be gone when the reply
    // arrives; the copy still refers to the session's settings, desktop and account.
    api->connect([help = *this, tag, showList, done](const QString &text) mutable {
        const std::vector<HelpEntry> entries = parseList(text);
        Shown shown = Shown::Nothing;
        if (entries.size() == 1) {
            shown = help.openHelpPage(entries.front().uuid, tag) ? Shown::OpenedPage : Shown::OpenFailed;
        } else if (entries.size() > 1) {
            if (showList)
                showList(tag, entries);
            shown = Shown::ListOffered;
        }
        if (done)
            done(shown);
    });
}
