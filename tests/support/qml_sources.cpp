/*
 * Reads the QML files and keeps three texts of equal length for each: the original, one without
 * comments, and one without string contents either. Because characters are blanked and never
 * removed, an offset found in one text holds in the others. The lookups rely on this: quotes and
 * braces are found in `bare`, a literal's text is cut from `code`, and lines are counted in
 * `original`.
 */
#include "support/qml_sources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

QList<QmlSource> QmlSource::moduleFiles()
{
    const QDir app(QStringLiteral(QUORVEL_SOURCE_DIR "/src/app"));
    QStringList paths;
    for (const QString &folder : {QStringLiteral("shell/views"), QStringLiteral("shell/widgets"), QStringLiteral("building"),
                                  QStringLiteral("items"), QStringLiteral("scenario"), QStringLiteral("settings"),
                                  QStringLiteral("toolkit/widgets")}) {
        QDirIterator it(app.filePath(folder), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(app.relativeFilePath(it.next()));
    }
    // Directory iteration has no fixed order; sorting gives the same list on every run.
    std::sort(paths.begin(), paths.end());
    QList<QmlSource> files;
    for (const QString &path : paths) {
        QFile f(app.filePath(path));
        if (!f.open(QIODevice::ReadOnly))
            continue; // removed while we looked
        // The shell's folder is the top module's, whose resources lie at
        // the root of qrc:/Quorvel/; every other module's folder ends in
        // its URI, so its files' paths are their resource paths already.
        QString resource = path;
        if (resource.startsWith(QLatin1String("shell/")))
            resource.remove(0, int(qstrlen("shell/")));
        QmlSource s = fromText(resource, QString::fromUtf8(f.readAll()));
        // fromText() puts the resource path in both fields, so the path relative to src/app is set
        // afterwards: "shell/views/Main.qml" here, "views/Main.qml" in `path`.
        s.file = path;
        files.append(s);
    }
    return files;
}

QmlSource QmlSource::fromText(const QString &path, const QString &text)
{
    QmlSource s;
    s.path = path;
    s.file = path;
    s.original = text;
    s.code = text;
    s.bare = text;
    const int n = text.size();
    // Blanks from `from` up to but not including `to`, stopping at the text's end. Comments vanish
    // from both copies, string contents only from `bare`.
    auto blank = [&](int from, int to, bool inCode) {
        for (int k = from; k < to && k < n; ++k) {
            if (text[k] == QLatin1Char('\n'))
                continue;
            if (inCode)
                s.code[k] = QLatin1Char(' ');
            s.bare[k] = QLatin1Char(' ');
        }
    };
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            int end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n;
            blank(i, end, true);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end, true);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            // A string: to its closing quote; a plain string also ends at the
            // line's end, so one stray quote cannot swallow the file.
            int j = i + 1;
            while (j < n && text[j] != c) {
                // Steps over the backslash here and the escaped character below, so an escaped
                // quote does not end the string. With a backslash as the last character j ends
                // past n, hence the bounds checks that follow.
                if (text[j] == QLatin1Char('\\'))
                    ++j;
                else if (text[j] == QLatin1Char('\n') && c != QLatin1Char('`'))
                    break;
                ++j;
            }
            blank(i + 1, std::min(j, n), false);
            // Continues after the closing quote, or at the line break that cut the string short,
            // which is then read as code.
            i = j < n && text[j] == c ? j + 1 : j;
        } else {
            ++i;
        }
    }
    return s;
}

int QmlSource::lineOf(int offset) const
{
    return int(original.left(offset).count(QLatin1Char('\n'))) + 1;
}

bool QmlSource::literalAt(int offset, Literal *out) const
{
    if (offset < 0 || offset >= bare.size())
        return false;
    const QChar q = bare[offset];
    // A closing quote passes this test too, so the caller must give the offset of an opening one.
    if (q != QLatin1Char('"') && q != QLatin1Char('\'') && q != QLatin1Char('`'))
        return false;
    // `bare` keeps only the quotes: the literal ends at the next one.
    const int end = bare.indexOf(q, offset + 1);
    if (end < 0)
        return false;
    out->offset = offset;
    out->text = code.mid(offset + 1, end - offset - 1);
    return true;
}

QList<QmlSource::Literal> QmlSource::strings() const
{
    QList<Literal> list;
    int i = 0;
    while (i < bare.size()) {
        const QChar c = bare[i];
        if (code[i] == c && (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`'))) {
            Literal lit;
            if (literalAt(i, &lit)) {
                list.append(lit);
                // Skips the content and both quotes, so the closing quote is not taken for an
                // opening one: a three-character literal at 10 continues at 15.
                i += int(lit.text.size()) + 2;
                continue;
            }
        }
        ++i;
    }
    return list;
}

int QmlSource::blockEnd(int open) const
{
    // `open` must be the offset of a `{`. For "{a{b}}" from 0 the depth goes 1, 2, 1, 0 and the
    // result is 6.
    int depth = 0;
    for (int i = open; i < bare.size(); ++i) {
        if (bare[i] == QLatin1Char('{'))
            ++depth;
        else if (bare[i] == QLatin1Char('}') && --depth == 0)
            return i + 1;
    }
    return int(bare.size());
}
