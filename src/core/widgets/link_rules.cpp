/*
 * Finds the addresses in a message and decides what each may open. find() scans with one combined
 * pattern, trims closing punctuation from web matches and keeps a match when target() accepts it.
 * styledText() builds its anchors from that list, and open() puts its argument through target()
 * again before the desktop sees it. The patterns are function-local statics, built on first use
 * and shared by later calls.
 */
#include "widgets/link_rules.h"

#include "classes/url_opener.h"

#include <QDebug>
#include <QRegularExpression>

namespace LinkRules {

namespace {

// A host name of ASCII labels; the last label (the top-level domain) letters only.
#define LINK_LABEL "[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
#define LINK_HOST "(?:" LINK_LABEL "\\.)+[A-Za-z]{2,63}"
// What may follow the host of a web address (RFC 3986 characters).
#define LINK_URL_CHARS "[A-Za-z0-9\\-._~:/?#\\[\\]@!$&'()*+,;=%]"
#define LINK_MAIL "[A-Za-z0-9._%+-]+@" LINK_HOST

const QRegularExpression &linkPattern()
{
    // Alternatives in order of preference at one position: a web address
    // with its scheme, an e-mail address, a web address starting "www.".
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9+.-])(?<web>https?://" LINK_URL_CHARS "+)"
                       "|(?<![A-Za-z0-9._%+:-])(?<mail>(?:mailto:)?" LINK_MAIL ")(?![A-Za-z0-9-])"
                       "|(?<![A-Za-z0-9@./-])(?<www>www\\." LINK_HOST "(?::[0-9]{1,5})?"
                       "(?:[/?#]" LINK_URL_CHARS "*)?)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &mailPattern()
{
    static const QRegularExpression re(QStringLiteral("^(?:mailto:)?(" LINK_MAIL ")$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// host.tld[:port][/...]: a web address written without its scheme.
const QRegularExpression &schemelessWebPattern()
{
    static const QRegularExpression re(QStringLiteral("^" LINK_HOST "(?::[0-9]{1,5})?(?:[/?#].*)?$"));
    return re;
}

#undef LINK_MAIL
#undef LINK_URL_CHARS
#undef LINK_HOST
#undef LINK_LABEL

const QRegularExpression &schemePattern()
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    return re;
}

// Blanks, control and format characters (among them the direction marks
// that can make an address read differently from what it opens).
bool hasHiddenOrBlank(const QString &s)
{
    for (const QChar c : s) {
        const auto cat = c.category();
        if (c.isSpace() || cat == QChar::Other_Control || cat == QChar::Other_Format)
            return true;
    }
    return false;
}

// Drops the sentence's punctuation that closes an address.
qsizetype trimmedLength(QStringView link)
{
    // Works from the end one character at a time, so mixed endings go too: "host.tld/x)." loses
    // the full stop first and then the unopened bracket.
    qsizetype n = link.size();
    while (n > 0) {
        const QChar last = link[n - 1];
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --n;
            continue;
        }
        // Counts within the part still kept, as n shrinks. "host.tld/x_(y)" has one bracket of
        // each kind and keeps its last one; "host.tld/x)" has none open and one closed, so the
        // last one goes.
        const auto closes = [&](QChar open, QChar close) {
            return last == close && link.left(n).count(open) < link.left(n).count(close);
        };
        if (closes(QLatin1Char('('), QLatin1Char(')')) || closes(QLatin1Char('['), QLatin1Char(']'))) {
            --n;
            continue;
        }
        break;
    }
    return n;
}

QString withoutScheme(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^(?:https?://|mailto:)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString shown = address;
    shown.remove(re);
    return shown;
}

// The double quote is escaped as well because styledText() puts the target inside a double-quoted
// attribute.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\n': out += QStringLiteral("<br>"); break;
        // Dropped, so that a "\r\n" line end gives one break from its "\n".
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

QUrl webTarget(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is checked on the parsed URL, so what is tested is what will be opened, whatever
    // text the caller matched beforehand.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

QUrl target(const QString &link)
{
    const QString s = link.trimmed();
    // Blanks around the address were trimmed above and do no harm; one left inside refuses the
    // whole link.
    if (s.isEmpty() || hasHiddenOrBlank(s))
        return {};
    // The capture leaves out a written "mailto:" in any case, so the prefix is added exactly once.
    if (const auto mail = mailPattern().match(s); mail.hasMatch())
        return QUrl(QStringLiteral("mailto:") + mail.captured(1), QUrl::StrictMode);
    // Must come before the scheme test: "host.tld:8080" also fits schemePattern(), which would
    // take "host.tld" for an unknown scheme and refuse the address.
    if (schemelessWebPattern().match(s).hasMatch())
        return webTarget(QStringLiteral("https://") + s);
    const auto scheme = schemePattern().match(s);
    if (!scheme.hasMatch())
        return {};
    const QString name = scheme.captured(1).toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https"))
        return webTarget(s);
    // A mailto that is not one plain address (mailPattern above) is refused.
    return {};
}

QList<Link> find(const QString &message)
{
    QList<Link> links;
    auto it = linkPattern().globalMatch(message);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool mail = m.capturedLength(QStringLiteral("mail")) > 0;
        const qsizetype start = m.capturedStart();
        // A mail match already ends in the letters of its top-level domain, so it has no
        // punctuation to trim. A web match may have run on into the sentence's, since those
        // characters are legal in a URL.
        const qsizetype length = mail ? m.capturedLength() : trimmedLength(QStringView(message).mid(start, m.capturedLength()));
        const QString written = message.mid(start, length);
        const QUrl url = target(written);
        if (!url.isValid())
            continue;
        links.append(Link{start, length, mail ? Kind::Mail : Kind::Web, withoutScheme(written), url});
    }
    return links;
}

QString styledText(const QString &message)
{
    QString out;
    qsizetype at = 0;
    for (const Link &link : find(message)) {
        out += escaped(message.mid(at, link.start - at));
        // Two encodings in turn: the URL is percent-encoded first, then escaped as markup, so an
        // "&" between query items becomes "&amp;" in the attribute.
        out += QStringLiteral("<a href=\"") + escaped(link.target.toString(QUrl::FullyEncoded))
               + QStringLiteral("\">") + escaped(link.shown) + QStringLiteral("</a>");
        at = link.start + link.length;
    }
    out += escaped(message.mid(at));
    return out;
}

bool open(Desktop &desktop, const QString &link)
{
    const QUrl url = target(link);
    if (!url.isValid()) {
        // The text may be of any length, so at most its first 200 units are printed.
        qWarning().noquote() << "link refused, not opened:" << link.left(200);
        return false;
    }
    if (!UrlOpener::open(desktop, url, UrlOpener::Schemes::WebAndMail)) {
        qWarning().noquote() << "Could not launch" << link.left(200);
        return false;
    }
    return true;
}

} // namespace LinkRules
