#pragma once
// The links in a support conversation. A message comes from the other party,
// so nothing in it may decide what the desktop starts: only web and e-mail
// addresses become links, and every link is opened through target(), which
// lets through http, https and mailto and nothing else. An address written
// without a scheme is opened over https, never silently over plain http.

#include <QList>
#include <QString>
#include <QUrl>

class Desktop;

namespace LinkRules {

enum class Kind { Web, Mail };

struct Link
{
    qsizetype start = 0;  // in the message, in UTF-16 units
    qsizetype length = 0; // of the address as written (a closing full stop excluded)
    Kind kind = Kind::Web;
    QString shown;        // what the bubble shows: the address without its scheme
    QUrl target;          // what a press opens: target() of the address
};

// The web and e-mail addresses of a message, in order, never overlapping.
// A web address is one with "http://" or "https://" (any case) or one that
// starts with "www."; an e-mail address is name@host.tld, with or without
// "mailto:". Addresses are ASCII: text in another script ends them. Closing
// punctuation of the sentence (. , ; : ! ? quotes, and a bracket the address
// did not open) is not part of the link.
QList<Link> find(const QString &message);

// What pressing a link leads to, or an invalid QUrl when it must not be
// opened: an http, https or mailto address as written (scheme in any case);
// an e-mail address with "mailto:"; a web address without a scheme
// (host.tld[:port][/...]) with "https://". Every other scheme (javascript,
// file, data, tel, ftp, ...), a web address without a host, a mailto without
// a valid address, control characters and blanks inside are refused.
QUrl target(const QString &link);

// The message as Qt styled text: every character escaped, line breaks kept,
// each link an anchor to its target showing the address without its scheme.
QString styledText(const QString &message);

// Opens a link through target() and the client's one URL opener. False when
// the link is refused or the desktop could not open it (printed as
// "Could not launch <link>"); nothing else changes.
bool open(Desktop &desktop, const QString &link);

} // namespace LinkRules
