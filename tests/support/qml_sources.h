#pragma once
// The QML files of the app's QML modules as the source-reading checks see
// them: every *.qml under src/app/shell/views, src/app/shell/widgets,
// src/app/building, src/app/items, src/app/scenario, src/app/settings and
// src/app/toolkit/widgets (the folders the modules are built from), with
// comments blanked out so that
// examples in comments are not taken for code. Offsets and line numbers stay
// those of the file.
//
//   for (const QmlSource &file : QmlSource::moduleFiles())
//       for (const QmlSource::Literal &s : file.strings())
//           ... file.path, file.lineOf(s.offset), s.text ...

#include <QList>
#include <QString>

class QmlSource
{
public:
    struct Literal
    {
        QString text;   // the string's content, without its quotes
        int offset = 0; // where the opening quote stands
    };

    // Where the file lies in the modules' resources, under qrc:/Quorvel/
    // (e.g. "views/Main.qml"): how the app's tables and loaders name it.
    QString path;
    QString file;     // relative to src/app, e.g. "shell/views/Main.qml"
    QString original; // the file as it is
    QString code;     // comments replaced by spaces (line breaks kept)
    // `code` with the contents of string literals blanked too (quotes kept),
    // for walking braces and words without being misled by texts.
    QString bare;

    static QList<QmlSource> moduleFiles();
    static QmlSource fromText(const QString &path, const QString &text);

    // 1-based line of an offset.
    int lineOf(int offset) const;
    // Every string literal outside comments ('...', "..." and `...`).
    QList<Literal> strings() const;
    // The literal that starts at `offset` (a quote), if any.
    bool literalAt(int offset, Literal *out) const;
    // The offset just past the `}` that closes the `{` at `open` in `bare`;
    // the end of the file when it is not closed.
    int blockEnd(int open) const;
};
