// The texts a person reads, walked whole: every key of the text table has a
// Persian and an English text that is not the key itself, a Persian text is
// Persian unless it is one of the few the client keeps in Latin letters in
// every language (units, the air conditioner's band labels, "Auto"...), and
// the module's QML writes no text outside the table: no Persian literal at
// all, and no Latin word as the value of a text property but the kept ones.
// Each finding names its key, or its file and line.

#include "classes/app_localizations.h"
#include "support/qml_sources.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Keys whose Persian text is written in Latin letters on purpose.
const QSet<QString> &keptLatinKeys()
{
    static const QSet<QString> keys = {
        "appName", "mobileNumberHint", "cameraHd", "meterDc", "meterAc", "fanCoilAuto", "acMode", "acFan",
        "acTemp", "acSwing", "acAuto", "acCool", "acDry", "acFanMode", "acHeat", "zoneSoundBass", "zoneSoundMain",
        "zoneSoundTreble",
    };
    return keys;
}

// Literal texts the views keep the same in every language: the window's
// title, the remote's key caps, the fan speeds and modes of the air
// conditioner's learning, and the fan coil's scale ends.
const QSet<QString> &keptLiterals()
{
    static const QSet<QString> texts = {"Quorvel", "VOL", "OK", "Auto", "Cool", "Dry", "Fan", "Heat", "16°C", "32°C"};
    return texts;
}

const QRegularExpression &persianLetter()
{
    static const QRegularExpression re(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]"));
    return re;
}
const QRegularExpression &latinWord()
{
    static const QRegularExpression re(QStringLiteral("[A-Za-z]{2,}"));
    return re;
}

} // namespace

class TestTextWalk : public QObject
{
    Q_OBJECT

private slots:
    void tableHasBothLanguages()
    {
        // A key of several words shown as it is: the text is missing. (A
        // one-word key may be its own English text: "name".)
        static const QRegularExpression severalWords(QStringLiteral("[a-z][A-Z]"));
        QStringList problems;
        for (const QString &key : AppLocalizations::keys()) {
            const bool raw = key.contains(severalWords);
            const QByteArray k = key.toLatin1();
            const QString fa = AppLocalizations::text(k.constData(), Language::fa);
            const QString en = AppLocalizations::text(k.constData(), Language::en);
            if (fa.trimmed().isEmpty() || (raw && fa == key))
                problems << key + ": no Persian text";
            if (en.trimmed().isEmpty() || (raw && en == key))
                problems << key + ": no English text";
            if (!fa.contains(persianLetter()) && fa.contains(latinWord()) && !keptLatinKeys().contains(key))
                problems << key + ": Persian text in Latin letters: " + fa;
        }
        for (const QString &p : problems)
            qWarning().noquote() << p;
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
    }

    void keptKeysStillExist()
    {
        for (const QString &key : keptLatinKeys())
            QVERIFY2(AppLocalizations::contains(key.toLatin1().constData()), qPrintable(key));
    }

    void qmlWritesNoTextOutsideTheTable()
    {
        // The value of a property a person reads, written as a literal.
        static const QRegularExpression textProperty(
            QStringLiteral("\\b(text|title|placeholderText|tip|label|subtitle)\\s*:\\s*$"));
        QStringList problems;
        const QList<QmlSource> files = QmlSource::moduleFiles();
        QVERIFY(files.size() > 100);
        for (const QmlSource &file : files) {
            for (const QmlSource::Literal &s : file.strings()) {
                const QString where = QStringLiteral("src/app/%1:%2").arg(file.file).arg(file.lineOf(s.offset));
                if (s.text.contains(persianLetter())) {
                    problems << where + ": Persian literal \"" + s.text + "\"";
                    continue;
                }
                const QString before = file.code.mid(std::max(0, s.offset - 40), std::min(40, s.offset));
                if (before.contains(textProperty) && s.text.contains(latinWord())
                    && !keptLiterals().contains(s.text.trimmed()))
                    problems << where + ": English literal \"" + s.text + "\"";
            }
        }
        for (const QString &p : problems)
            qWarning().noquote() << p;
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(problems.size())));
    }
};

QTEST_MAIN(TestTextWalk)
#include "tst_text_walk.moc"
