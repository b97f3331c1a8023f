// The links of a support conversation: which addresses become links, what a
// press on each opens, and that nothing but http, https and mailto ever
// reaches the desktop's opener.

#include "classes/url_opener.h"
#include "support/fake_desktop.h"
#include "support/printed_lines.h"
#include "widgets/link_rules.h"

#include <QTest>

namespace {
// "shown -> target" of every link, joined by " | ".
QString describe(const QList<LinkRules::Link> &links, const QString &message)
{
    // The piece of the message cut out by start and length is printed first, before the shown text
    // and the target. A wrong offset therefore fails the comparison even when the other two are
    // right. A mail link gets " (mail)" at the end, so the kind is compared as well.
    QStringList parts;
    for (const auto &l : links)
        parts << message.mid(l.start, l.length) + QStringLiteral(" = ") + l.shown + QStringLiteral(" -> ")
                     + l.target.toString(QUrl::FullyEncoded)
                     + (l.kind == LinkRules::Kind::Mail ? QStringLiteral(" (mail)") : QString());
    return parts.join(QStringLiteral(" | "));
}
} // namespace

// The tests climb from one address to the whole way out: target() judges a single string, find()
// picks addresses out of a message, styledText() turns them into markup, and open() hands an
// accepted address to a fake desktop that records it. Each table slot feeds the slot of the same
// name without _data. The last test goes to UrlOpener directly, below the link rules.
class TestLinkRules : public QObject
{
    Q_OBJECT

private slots:
    void target_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opens"); // "" = refused
        // Let through as written.
        QTest::newRow("https") << "https://example.com/a?b=1#c" << "https://example.com/a?b=1#c";
        QTest::newRow("plain http as written") << "http://example.com/x" << "http://example.com/x";
        // Scheme and host are compared in lower case, as neither depends on case. The path keeps
        // its capital P, since a server may tell the two apart.
        QTest::newRow("scheme in capitals") << "HTTPS://Example.com/P" << "https://example.com/P";
        QTest::newRow("port") << "https://example.com:8443/x" << "https://example.com:8443/x";
        // Blanks are dropped at both ends only. One inside the address, as in a later row, refuses
        // the whole link.
        QTest::newRow("blanks around") << "  https://example.com  " << "https://example.com";
        QTest::newRow("mailto") << "mailto:help@example.com" << "mailto:help@example.com";
        QTest::newRow("MAILTO") << "MAILTO:help@example.com" << "mailto:help@example.com";
        // Without a scheme: never plain http.
        QTest::newRow("www without scheme") << "www.example.com" << "https://www.example.com";
        QTest::newRow("host and path without scheme") << "example.org/docs/a.html"
                                                      << "https://example.org/docs/a.html";
        // Letters and dots are allowed in a scheme, so a plain URL parser could read "example.org"
        // as the scheme of this text. The row demands that it is taken as host and port.
        // "localhost:8080/x" further down has no dot in front of the colon and is refused.
        QTest::newRow("host and port without scheme") << "example.org:8080/x" << "https://example.org:8080/x";
        // An address with an @ and no scheme becomes mailto, not https. The dot and the plus sign
        // in front of the @ must survive.
        QTest::newRow("e-mail address") << "first.last+tag@mail.example.co" << "mailto:first.last+tag@mail.example.co";
        // Refused.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        // Schemes do not depend on case, so the refusal must not either. A comparison with the
        // lower-case spelling alone would miss this one.
        QTest::newRow("JavaScript mixed case") << "JaVaScRiPt:alert(1)" << "";
        QTest::newRow("data") << "data:text/html,<script>x</script>" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("ftp") << "ftp://example.com/f" << "";
        QTest::newRow("tel") << "tel:+989121234567" << "";
        QTest::newRow("sms") << "sms:09121234567" << "";
        QTest::newRow("custom handler") << "ms-settings:privacy" << "";
        QTest::newRow("host without dot") << "localhost:8080/x" << "";
        QTest::newRow("http without host") << "http://" << "";
        // With a single slash there is no host: "/etc/passwd" is all path. A check of the scheme
        // alone would accept it.
        QTest::newRow("http with path only") << "http:/etc/passwd" << "";
        QTest::newRow("mailto without address") << "mailto:" << "";
        // What follows the question mark could add recipients or other headers to the mail that
        // the reader of the link does not notice, so a mailto with a query is refused as a whole
        // and not trimmed.
        QTest::newRow("mailto with headers") << "mailto:a@example.com?bcc=x@evil.example" << "";
        QTest::newRow("blank inside") << "https://exa mple.com" << "";
        // The line break is not stripped or encoded; either would turn two lines into one address
        // that opens.
        QTest::newRow("line break inside") << "https://example.com/\nfile:///x" << "";
        // The escape takes exactly four hex digits, so the text goes on with "gpj.exe". The mark
        // makes what follows display from right to left, which reads as "exe.jpg" and hides the
        // real ending.
        QTest::newRow("direction mark inside") << QStringLiteral("https://example.com/\u202Egpj.exe") << "";
        // Ports end at 65535.
        QTest::newRow("port out of range") << "https://example.com:99999/" << "";
        // Without a scheme, a host made of numbers is not guessed to be a web address.
        QTest::newRow("number as host") << "192.168.1.1/admin" << "";
        QTest::newRow("plain word") << "hello" << "";
    }
    void target()
    {
        QFETCH(QString, link);
        QFETCH(QString, opens);
        const QUrl url = LinkRules::target(link);
        // A refusal shows as an invalid QUrl, which is turned into the empty string that the table
        // uses for it. The fully encoded form is compared, so an escape lost or added on the way
        // would be seen.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), opens);
    }

    void find_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("links");
        QTest::newRow("none") << "no address here, just text." << "";
        // The full stop belongs to the sentence and is left out of both the link's length and its
        // target, while dots inside the address stay.
        QTest::newRow("web address ends a sentence")
            << "See https://example.com/help." << "https://example.com/help = example.com/help -> https://example.com/help";
        QTest::newRow("written without scheme opens https")
            << "Visit www.example.com now" << "www.example.com = www.example.com -> https://www.example.com";
        QTest::newRow("plain http kept")
            << "old http://example.com/x" << "http://example.com/x = example.com/x -> http://example.com/x";
        QTest::newRow("e-mail address")
            << "write to help@example.com." << "help@example.com = help@example.com -> mailto:help@example.com (mail)";
        QTest::newRow("mailto written")
            << "mailto:help@example.com" << "mailto:help@example.com = help@example.com -> mailto:help@example.com (mail)";
        QTest::newRow("two links in order")
            << "a https://one.example/x, b www.two.example!"
            << "https://one.example/x = one.example/x -> https://one.example/x | www.two.example = www.two.example -> https://www.two.example";
        // The address opens one bracket itself, so the first closing bracket belongs to it. The
        // second closes the one before "see" and is left out. Cutting every closing bracket at the
        // end would break such addresses.
        QTest::newRow("closing bracket of the sentence")
            << "(see https://example.com/a_(b))" << "https://example.com/a_(b) = example.com/a_(b) -> https://example.com/a_(b)";
        QTest::newRow("question at the end") << "is it www.example.com?" << "www.example.com = www.example.com -> https://www.example.com";
        QTest::newRow("query kept") << "https://example.com/?q=1&r=2 ok"
                                    << "https://example.com/?q=1&r=2 = example.com/?q=1&r=2 -> https://example.com/?q=1&r=2";
        QTest::newRow("Persian around")
            << QStringLiteral("لطفا به https://example.com/fa مراجعه کنید.")
            << "https://example.com/fa = example.com/fa -> https://example.com/fa";
        // No blank separates the address from the words around it. The Persian letters must
        // neither prevent the start of the link nor be taken into the host.
        QTest::newRow("Persian right after the address")
            << QStringLiteral("آدرسwww.example.comاست") << "www.example.com = www.example.com -> https://www.example.com";
        QTest::newRow("other schemes are no links")
            << "javascript:alert(1) file:///etc/passwd ftp://example.com tel:0912" << "";
        QTest::newRow("bare host is no link") << "the file log.txt and example.com" << "";
        QTest::newRow("inside a word is no link") << "xhttps://example.com" << "";
        QTest::newRow("user at host inside a web address")
            << "https://user@example.com/p" << "https://user@example.com/p = user@example.com/p -> https://user@example.com/p";
        QTest::newRow("scheme alone") << "https:// and http://." << "";
        // The message is plain text, so the href inside it has no effect. Only the www address
        // between the tags is found, and the "<" after it ends the link.
        QTest::newRow("markup is text")
            << "<a href=\"javascript:x\">www.example.com</a>"
            << "www.example.com = www.example.com -> https://www.example.com";
    }
    void find()
    {
        QFETCH(QString, message);
        QFETCH(QString, links);
        // The message is passed twice because describe() cuts the links out of it again by their
        // positions. No links give an empty string, which is what the rows without a link expect.
        QCOMPARE(describe(LinkRules::find(message), message), links);
    }

    void styledText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("styled");
        QTest::newRow("plain") << "hello" << "hello";
        QTest::newRow("markup escaped") << "<b>x</b> & \"y\"" << "&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;";
        // "\r\n" makes one <br>, not two, and a lone "\n" makes one as well.
        QTest::newRow("line breaks") << "a\r\nb\nc" << "a<br>b<br>c";
        QTest::newRow("link shown without scheme")
            << "go https://example.com/a?b=1&c=2." << "go <a href=\"https://example.com/a?b=1&amp;c=2\">example.com/a?b=1&amp;c=2</a>.";
        QTest::newRow("www opens https") << "www.example.com" << "<a href=\"https://www.example.com\">www.example.com</a>";
        QTest::newRow("mail") << "me@example.com" << "<a href=\"mailto:me@example.com\">me@example.com</a>";
        // Text that is not a link goes through the same escaping, quotes included, and gets no
        // anchor.
        QTest::newRow("refused scheme stays text")
            << "javascript:alert(\"x\")" << "javascript:alert(&quot;x&quot;)";
    }
    void styledText()
    {
        QFETCH(QString, message);
        QFETCH(QString, styled);
        QCOMPARE(LinkRules::styledText(message), styled);
    }

    // Only what the rule lets through reaches the desktop, and a failure is
    // said, not passed over.
    void open_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<QString>("handed");  // "" = the desktop is never asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("printed");
        // An empty printed column means that the output is not checked, not that nothing may be
        // printed.
        QTest::newRow("https") << "https://example.com" << true << "https://example.com" << true << "";
        QTest::newRow("www") << "www.example.com" << true << "https://www.example.com" << true << "";
        QTest::newRow("mail") << "me@example.com" << true << "mailto:me@example.com" << true << "";
        // The desktop is set to succeed here, so the false result can come only from the rule and
        // not from a failed launch.
        QTest::newRow("javascript") << "javascript:alert(1)" << true << "" << false << "link refused";
        QTest::newRow("file") << "file:///etc/passwd" << true << "" << false << "link refused";
        // The address passes the rule and is handed over, yet the result is false because the
        // desktop fails. The message names the address, unlike the one for a refused link.
        QTest::newRow("desktop fails") << "https://example.com/x" << false << "https://example.com/x" << false
                                       << "Could not launch https://example.com/x";
    }
    void open()
    {
        QFETCH(QString, link);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, handed);
        QFETCH(bool, result);
        QFETCH(QString, printed);
        FakeDesktop desktop;
        desktop.answer = desktopOpens;
        // The collector has to exist before open() runs, because the lines are looked up in it
        // afterwards.
        PrintedLines lines;
        QCOMPARE(LinkRules::open(desktop, link), result);
        QStringList opened;
        for (const QUrl &url : desktop.urls)
            opened << url.toString(QUrl::FullyEncoded);
        // The whole list is compared, so a second hand-over of the same address would fail too, as
        // would a refused address that still reached the desktop.
        QCOMPARE(opened, handed.isEmpty() ? QStringList() : QStringList{handed});
        if (!printed.isEmpty())
            QVERIFY2(!lines.lineWith(printed).isEmpty(), qPrintable(lines.lines().join('\n')));
    }

    // The server's own links stay web only; mailto is let through only where asked.
    void openerSchemes()
    {
        FakeDesktop desktop;
        QVERIFY(!UrlOpener::open(desktop, QUrl(QStringLiteral("mailto:me@example.com"))));
        QVERIFY(UrlOpener::open(desktop, QUrl(QStringLiteral("mailto:me@example.com")), UrlOpener::Schemes::WebAndMail));
        // Allowing mail widens the set by mailto alone; file stays refused.
        QVERIFY(!UrlOpener::open(desktop, QUrl(QStringLiteral("file:///etc/passwd")), UrlOpener::Schemes::WebAndMail));
        // Of the three calls only the middle one may leave a trace. A refusal that returned false
        // after asking the desktop would show up here.
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:me@example.com"))});
    }
};

QTEST_GUILESS_MAIN(TestLinkRules)
#include "tst_link_rules.moc"
