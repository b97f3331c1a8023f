#pragma once
// The help buttons: asks the second server for the help pages of a tag and
// opens the one page in the browser, or lets the person pick one of several.
//
// Help pages open in the browser as plain links: the account's bearer token
// is never handed to the browser (it would end up in its history, caches and
// the page's own scripts).

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class AccountServices;
class AppConfig;
class Desktop;

struct HelpEntry
{
    QString uuid;
    QString title;
};

class HelpManager
{
public:
    // How a showHelp ended.
    enum class Shown { Nothing, OpenedPage, ListOffered, OpenFailed };
    using ListHandler = std::function<void(const QString &tag, const std::vector<HelpEntry> &entries)>;

    // The pages' address comes from `settings`; they open on `desktop`. Both
    // belong to the session and outlive every request.
    HelpManager(const AppConfig &settings, Desktop &desktop, AccountServices &account)
        : m_settings(settings), m_desktop(desktop), m_account(account)
    {
    }

    // POSTs the tag to the help list; no entry (or an unreadable reply) shows
    // nothing, one opens its page, several go to `showList` (the help dialog).
    void showHelp(const QString &tag, ListHandler showList, std::function<void(Shown)> done = {});

    // Opens the page in the browser; false (with "Could not launch " + the
    // address printed and in *error) when no browser took it.
    bool openHelpPage(const QString &uuid, const QString &tag, QString *error = nullptr);

    // The "helpPagesUrl" setting + uuid (one path segment) + "?limitationTag=" + tag.
    QUrl helpPageUrl(const QString &uuid, const QString &tag) const;

    // The entries of a help list reply; empty when it is not a list. Rows
    // without a text "uuid" are skipped.
    static std::vector<HelpEntry> parseList(const QString &replyText);

private:
    const AppConfig &m_settings;
    Desktop &m_desktop;
    AccountServices &m_account;
};
