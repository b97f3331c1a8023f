#pragma once
// The sizes the views use, by role: `Metrics.fontBody`, `Metrics.iconBox`,
// `Metrics.barHeight`, ... Views name a role instead of a pixel number, so a
// size changes in one place and every view that means the same follows.

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Metrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Text sizes, smallest first.
    Q_PROPERTY(int fontCaption MEMBER fontCaption CONSTANT)   // 12: badges, hints, dates
    Q_PROPERTY(int fontSmall MEMBER fontSmall CONSTANT)       // 14: secondary lines
    Q_PROPERTY(int fontBody MEMBER fontBody CONSTANT)         // 16: ordinary text, buttons
    Q_PROPERTY(int fontLarge MEMBER fontLarge CONSTANT)       // 18: dialog text, list titles
    Q_PROPERTY(int fontTitle MEMBER fontTitle CONSTANT)       // 20: dialog and page titles
    Q_PROPERTY(int fontHeadline MEMBER fontHeadline CONSTANT) // 28: keypad digits, big values
    Q_PROPERTY(int fontDisplay MEMBER fontDisplay CONSTANT)   // 40: seven-segment displays
    Q_PROPERTY(int fontWheel MEMBER fontWheel CONSTANT)       // 30: seven-segment number wheels
    // How far shrink-to-fit text (Text.Fit) may go down.
    Q_PROPERTY(int fontFitFloor MEMBER fontFitFloor CONSTANT)           // 8: titles and names in a box
    Q_PROPERTY(int fontFitKeyCaption MEMBER fontFitKeyCaption CONSTANT) // 6: a wall key's caption
    Q_PROPERTY(int fontFitAnySize MEMBER fontFitAnySize CONSTANT)       // 1: a remote key's text, never cut

    // Icon boxes.
    Q_PROPERTY(int iconSmall MEMBER iconSmall CONSTANT)       // 16: inline marks
    Q_PROPERTY(int iconBox MEMBER iconBox CONSTANT)           // 24: bar and button icons
    Q_PROPERTY(int iconLarge MEMBER iconLarge CONSTANT)       // 48: tile pictures
    Q_PROPERTY(int iconHero MEMBER iconHero CONSTANT)         // 96: a dialog's main picture

    // Bars, spacing and shapes.
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)       // 56: app bars, tab bars
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)       // 48: list rows, touch targets
    Q_PROPERTY(int tileSize MEMBER tileSize CONSTANT)         // 120: an item tile
    Q_PROPERTY(int spacing MEMBER spacing CONSTANT)           // 8: between neighbours
    Q_PROPERTY(int padding MEMBER padding CONSTANT)           // 16: inside cards and dialogs
    Q_PROPERTY(int radius MEMBER radius CONSTANT)             // 12: cards, dialogs
    Q_PROPERTY(int radiusSmall MEMBER radiusSmall CONSTANT)   // 6: buttons, fields
    Q_PROPERTY(int hairline MEMBER hairline CONSTANT)         // 1: dividers and outlines

public:
    explicit Metrics(QObject *parent = nullptr) : QObject(parent) {}

    // The pixel size shrink-to-fit text (Text.Fit) would pick for one line of
    // `text` in a width x height box, from minPx up to maxPx; family "" is the
    // application's font. Measured once per text, font and box and kept: a
    // tile's values repeat, and Text.Fit lays its text out again at several
    // sizes on every tile that opens.
    Q_INVOKABLE int fitPixelSize(const QString &text, const QString &family, bool bold, qreal width, qreal height,
                                 int maxPx, int minPx);

    int fontCaption = 12;
    int fontSmall = 14;
    int fontBody = 16;
    int fontLarge = 18;
    int fontTitle = 20;
    int fontHeadline = 28;
    int fontDisplay = 40;
    int fontWheel = 30;
    int fontFitFloor = 8;
    int fontFitKeyCaption = 6;
    int fontFitAnySize = 1;

    int iconSmall = 16;
    int iconBox = 24;
    int iconLarge = 48;
    int iconHero = 96;

    int barHeight = 56;
    int rowHeight = 48;
    int tileSize = 120;
    int spacing = 8;
    int padding = 16;
    int radius = 12;
    int radiusSmall = 6;
    int hairline = 1;

private:
    // What a fitted size was measured for: the text, the font and the box.
    struct FitKey
    {
        QString text;
        QString family;
        bool bold;
        qreal width;
        qreal height;
        int maxPx;
        int minPx;
        friend bool operator==(const FitKey &, const FitKey &) = default;
        friend size_t qHash(const FitKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.family, k.bold, k.width, k.height, k.maxPx, k.minPx);
        }
    };
    QHash<FitKey, int> fitted_;
};
