// The ticket bubbles drawn offscreen in Persian, English and Arabic, dark and
// light: own messages on the right and the staff's on the left in every
// language, the name under the staff's bubble at the end of the reading
// direction, and the painted tail exactly on the sender's bottom corner.

#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
#include "support/render_check.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/ticket/") + name).toString();
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

QString describe(QColor c) { return c.name(QColor::HexArgb); }

} // namespace

class TestTicketBubbleRender : public QObject
{
    Q_OBJECT

private slots:
    void conversation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        for (const char *lang : {"fa", "en", "ar"})
            for (bool dark : {true, false})
                QTest::addRow("%s %s", lang, dark ? "dark" : "light") << QString::fromLatin1(lang) << dark;
    }

    void conversation()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        RenderCheck rc;
        const int width = 700;
        QQuickItem *root = rc.render(testFile("RenderTicketBubbles.qml"), {width, 620}, language, dark,
                                     RenderCheck::outputPath(QStringLiteral("ticket_bubbles_%1_%2.png")
                                                                 .arg(language, dark ? "dark" : "light")));
        QVERIFY2(root, qPrintable(rc.error()));
        const bool rtl = language != QLatin1String("en");
        const QImage image = rc.image();
        const qreal dpr = image.devicePixelRatio();
        auto pixel = [&](QPointF p) { return image.pixelColor((p * dpr).toPoint()); };

        for (const char *name : {"renderOwn", "renderOther", "renderLong", "renderNameless"}) {
            QQuickItem *bubble = rc.find(QString::fromLatin1(name));
            QVERIFY(bubble);
            const bool own = bubble->property("isOwn").toBool();
            auto *card = bubble->findChild<QQuickItem *>(QStringLiteral("bubbleCard"));
            QVERIFY(card);
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            // The sides are physical.
            if (own)
                QVERIFY2(qAbs(box.right() - (width - 8)) < 0.6, name);
            else
                QVERIFY2(qAbs(box.left() - 8) < 0.6, name);
            QVERIFY(box.width() <= width * 0.8 + 0.5);

            // The tail: filled at the sender's bottom corner, nothing at its top corner.
            const Theme &theme = RenderCheck::views().theme();
            const QColor fill = own ? theme.ownMessage() : theme.otherMessage();
            const QColor background = theme.buildingBackground();
            const QPointF tail = own ? QPointF(box.right() - 4, box.bottom() - 6) : QPointF(box.left() + 4, box.bottom() - 6);
            const QPointF corner = own ? QPointF(box.right() - 2, box.top() + 6) : QPointF(box.left() + 2, box.top() + 6);
            QVERIFY2(near(pixel(tail), fill), qPrintable(QString::fromLatin1(name) + " tail " + describe(pixel(tail))));
            QVERIFY2(near(pixel(corner), background),
                     qPrintable(QString::fromLatin1(name) + " corner " + describe(pixel(corner))));
            // The body: filled above the text.
            QVERIFY(near(pixel(QPointF(box.center().x(), box.top() + 3)), fill));

            // The name only under another's message that has one, at the end of the reading direction.
            auto *userName = bubble->findChild<QQuickItem *>(QStringLiteral("bubbleUserName"));
            QVERIFY(userName);
            const bool named = !own && QByteArray(name) == "renderOther";
            QCOMPARE(userName->isVisible(), named);
            if (named) {
                const QRectF label = userName->mapRectToScene(QRectF(0, 0, userName->width(), userName->height()));
                auto *column = bubble->findChild<QQuickItem *>(QStringLiteral("bubbleColumn"));
                const QRectF outer = column->mapRectToScene(QRectF(0, 0, column->width(), column->height()));
                if (rtl)
                    QVERIFY(qAbs(label.left() - outer.left()) < 0.6);
                else
                    QVERIFY(qAbs(label.right() - outer.right()) < 0.6);
                QVERIFY(qAbs(label.top() - box.bottom() - 5) < 0.6);
            }
        }
        // The long message wraps to the widest box.
        auto *longCard = rc.find(QStringLiteral("renderLong"))->findChild<QQuickItem *>(QStringLiteral("bubbleCard"));
        QVERIFY(qAbs(longCard->width() - width * 0.8) < 0.6);
        QVERIFY(rc.find(QStringLiteral("attachment_5")));
    }
};

QTEST_MAIN(TestTicketBubbleRender)
#include "tst_ticket_bubble_render.moc"
