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

    // Icon boxes, smallest first.
    Q_PROPERTY(int iconMini MEMBER iconMini CONSTANT)         // 15: a busy ring inside a button
    Q_PROPERTY(int iconSmall MEMBER iconSmall CONSTANT)       // 16: inline marks, page dots
    Q_PROPERTY(int iconChip MEMBER iconChip CONSTANT)         // 18: the icon on a chip
    Q_PROPERTY(int iconTiny MEMBER iconTiny CONSTANT)         // 20: busy rings, signal bars
    Q_PROPERTY(int iconCompact MEMBER iconCompact CONSTANT)   // 22: icons on a card's buttons, menu lines
    Q_PROPERTY(int iconBox MEMBER iconBox CONSTANT)           // 24: bar and button icons
    Q_PROPERTY(int busyRing MEMBER busyRing CONSTANT)         // 25: a dialog bar's busy ring
    Q_PROPERTY(int iconNav MEMBER iconNav CONSTANT)           // 26: a page bar's menu icon, a chip's button
    Q_PROPERTY(int iconMedium MEMBER iconMedium CONSTANT)     // 30: status marks, a slider's icon
    Q_PROPERTY(int iconButton MEMBER iconButton CONSTANT)     // 35: the picture on a dialog's option row
    Q_PROPERTY(int iconLarge MEMBER iconLarge CONSTANT)       // 48: tile pictures
    Q_PROPERTY(int iconHero MEMBER iconHero CONSTANT)         // 96: a dialog's main picture
    Q_PROPERTY(int iconSplash MEMBER iconSplash CONSTANT)     // 120: the logo on a start page
    // The stroke of an icon drawn in place: a keypad's erase key, menu lines.
    Q_PROPERTY(qreal iconStroke MEMBER iconStroke CONSTANT)   // 2.5

    // Controls, smallest first.
    Q_PROPERTY(int dot MEMBER dot CONSTANT)                   // 10: a badge dot
    Q_PROPERTY(int knobSmall MEMBER knobSmall CONSTANT)       // 20: a small slider's knob
    Q_PROPERTY(int knob MEMBER knob CONSTANT)                 // 24: a slider's knob
    Q_PROPERTY(int swatch MEMBER swatch CONSTANT)             // 28: a colour swatch, a title band, a busy ring
    Q_PROPERTY(int swatchLarge MEMBER swatchLarge CONSTANT)   // 30: a colour swatch on a card
    Q_PROPERTY(int lineRow MEMBER lineRow CONSTANT)           // 30: a label and its value on one line
    Q_PROPERTY(int buttonSmall MEMBER buttonSmall CONSTANT)   // 32: a small icon button, a status chip
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)     // 34: a removable chip
    Q_PROPERTY(int thumb MEMBER thumb CONSTANT)               // 36: a colour thumb, a segment's height
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT) // 40: a text button, a compact icon button
    Q_PROPERTY(int touchButton MEMBER touchButton CONSTANT)   // 44: a round icon button on a page
    Q_PROPERTY(int dialogButton MEMBER dialogButton CONSTANT) // 46: a dialog's header and action buttons
    Q_PROPERTY(int listRow MEMBER listRow CONSTANT)           // 50: a picker's row, a one-digit wheel
    Q_PROPERTY(int cardHeader MEMBER cardHeader CONSTANT)     // 52: a card's title band, a code box
    Q_PROPERTY(int segmentWidth MEMBER segmentWidth CONSTANT) // 56: a segmented choice's button
    Q_PROPERTY(int thumbnail MEMBER thumbnail CONSTANT)       // 64: an item's small tile
    Q_PROPERTY(int boxMedium MEMBER boxMedium CONSTANT)       // 70: a mode button, a short card
    Q_PROPERTY(int fieldCompact MEMBER fieldCompact CONSTANT) // 80: a short number field
    Q_PROPERTY(int buttonWidth MEMBER buttonWidth CONSTANT)   // 88: a dialog's text button at least
    Q_PROPERTY(int fieldNarrow MEMBER fieldNarrow CONSTANT)   // 90: a mode button, a number wheel
    Q_PROPERTY(int buttonWidthWide MEMBER buttonWidthWide CONSTANT) // 96: a page's text button at least
    Q_PROPERTY(int fieldWidth MEMBER fieldWidth CONSTANT)     // 100: a number field, a picker column
    Q_PROPERTY(int colourPreview MEMBER colourPreview CONSTANT) // 150: a picked colour's preview
    // An item's picture in its dialog, at most.
    Q_PROPERTY(int dialogPictureSmall MEMBER dialogPictureSmall CONSTANT)     // 150: a strip, a stair
    Q_PROPERTY(int dialogPictureCompact MEMBER dialogPictureCompact CONSTANT) // 220: a socket
    Q_PROPERTY(int dialogPicture MEMBER dialogPicture CONSTANT)               // 250: the others
    Q_PROPERTY(int padWidth MEMBER padWidth CONSTANT)         // 300: a keypad, a swipe button, a remote
    Q_PROPERTY(int padHeight MEMBER padHeight CONSTANT)       // 400: a keypad

    // The longest some things grow.
    Q_PROPERTY(int inputMaxHeight MEMBER inputMaxHeight CONSTANT) // 110: a message being written
    Q_PROPERTY(int labelMaxWidth MEMBER labelMaxWidth CONSTANT)   // 180: a name in a bar
    Q_PROPERTY(int idMaxWidth MEMBER idMaxWidth CONSTANT)         // 260: an id on a card
    Q_PROPERTY(int cardMaxWidth MEMBER cardMaxWidth CONSTANT)     // 400: a column of cards
    Q_PROPERTY(int formMaxWidth MEMBER formMaxWidth CONSTANT)     // 420: a sign-in form, a notice
    Q_PROPERTY(int columnMaxWidth MEMBER columnMaxWidth CONSTANT) // 560: a page's one column, a snackbar
    Q_PROPERTY(int textMaxWidth MEMBER textMaxWidth CONSTANT)     // 640: a paragraph

    // Strokes and tracks.
    Q_PROPERTY(int hairline MEMBER hairline CONSTANT)         // 1: dividers and outlines
    Q_PROPERTY(int outlineWide MEMBER outlineWide CONSTANT)   // 2: a focus ring, a chosen outline, a gauge's ticks
    Q_PROPERTY(int outlineBold MEMBER outlineBold CONSTANT)   // 3: a swatch's rim, a small gauge, a drawn cross
    Q_PROPERTY(int trackThin MEMBER trackThin CONSTANT)       // 4: a slider's track, a chart's line
    Q_PROPERTY(int trackMedium MEMBER trackMedium CONSTANT)   // 6: a countdown bar
    Q_PROPERTY(int trackHeight MEMBER trackHeight CONSTANT)   // 8: a level bar, a temperature track
    Q_PROPERTY(int trackWide MEMBER trackWide CONSTANT)       // 10: a picker's temperature track
    Q_PROPERTY(int trackBold MEMBER trackBold CONSTANT)       // 12: a colour picker's lightness band

    // Bars, rows, tiles and windows.
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)       // 56: app bars, tab bars
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)       // 48: list rows, touch targets
    Q_PROPERTY(int tileSize MEMBER tileSize CONSTANT)         // 120: an item tile
    Q_PROPERTY(int tileTall MEMBER tileTall CONSTANT)         // 150: a group's tile, its name below
    Q_PROPERTY(int remoteShort MEMBER remoteShort CONSTANT)   // 500: a remote with one mode's keys
    Q_PROPERTY(int remoteHeight MEMBER remoteHeight CONSTANT) // 600: a remote
    Q_PROPERTY(int remoteTall MEMBER remoteTall CONSTANT)     // 700: a remote of several rows
    Q_PROPERTY(int windowWidth MEMBER windowWidth CONSTANT)   // 1280: the window at first
    Q_PROPERTY(int windowHeight MEMBER windowHeight CONSTANT) // 800

    // Gaps between and around things, smallest first: spacings, margins and
    // paddings all take their size from this one scale.
    Q_PROPERTY(int gapTiny MEMBER gapTiny CONSTANT)           // 2: a tile's inset, stacked lines
    Q_PROPERTY(int gapThin MEMBER gapThin CONSTANT)           // 3: a bar button's inset, tile rows
    Q_PROPERTY(int gapSmall MEMBER gapSmall CONSTANT)         // 4: icons side by side
    Q_PROPERTY(int gapCompact MEMBER gapCompact CONSTANT)     // 5: inside a tile, a row of small marks
    Q_PROPERTY(int gapNarrow MEMBER gapNarrow CONSTANT)       // 6: a button's inset, a bubble's rows
    Q_PROPERTY(int spacing MEMBER spacing CONSTANT)           // 8: between neighbours
    Q_PROPERTY(int gap MEMBER gap CONSTANT)                   // 10: a dialog's margins and rows
    Q_PROPERTY(int gapWide MEMBER gapWide CONSTANT)           // 12: a card's inset, a page's rows
    Q_PROPERTY(int gapRoomy MEMBER gapRoomy CONSTANT)         // 14: a notice's rows
    Q_PROPERTY(int gapDialog MEMBER gapDialog CONSTANT)       // 15: a dialog body's inset
    Q_PROPERTY(int padding MEMBER padding CONSTANT)           // 16: inside cards and dialogs
    Q_PROPERTY(int gapButton MEMBER gapButton CONSTANT)       // 18: a page button's sides
    Q_PROPERTY(int gapLarge MEMBER gapLarge CONSTANT)         // 20: between a page's blocks
    Q_PROPERTY(int pageMargin MEMBER pageMargin CONSTANT)     // 24: around a page's content
    Q_PROPERTY(int gapIndent MEMBER gapIndent CONSTANT)       // 30: an indented row's sides

    // A chat bubble: the tail's strip, the room it takes inside the box, the
    // text's margin.
    Q_PROPERTY(int bubbleTail MEMBER bubbleTail CONSTANT)         // 10
    Q_PROPERTY(int bubbleTailRoom MEMBER bubbleTailRoom CONSTANT) // 17
    Q_PROPERTY(int bubbleMargin MEMBER bubbleMargin CONSTANT)     // 7

    // Corners.
    Q_PROPERTY(int radiusSmall MEMBER radiusSmall CONSTANT)   // 6: fields, chips
    Q_PROPERTY(int radiusButton MEMBER radiusButton CONSTANT) // 8: buttons, code boxes
    Q_PROPERTY(int radiusMedium MEMBER radiusMedium CONSTANT) // 10: keys, tiles, bars
    Q_PROPERTY(int radius MEMBER radius CONSTANT)             // 12: cards, dialogs
    Q_PROPERTY(int radiusSwatch MEMBER radiusSwatch CONSTANT) // 15: a region's colour swatch
    Q_PROPERTY(int radiusLarge MEMBER radiusLarge CONSTANT)   // 16: a dialog's page

    // Sizes worked out in expressions, each for its one view.
    // Pictures are drawn at this many pixels per point, for a sharp edge.
    Q_PROPERTY(int pictureScale MEMBER pictureScale CONSTANT)           // 2
    // A picture on a page of its own: the guest's blocked page, the update page.
    Q_PROPERTY(int pagePicture MEMBER pagePicture CONSTANT)             // 400
    Q_PROPERTY(int pagePictureSmall MEMBER pagePictureSmall CONSTANT)   // 200
    // The least a key's picture shrinks to over its caption.
    Q_PROPERTY(int pictureFloor MEMBER pictureFloor CONSTANT)           // 8
    // A building's card on the list: the name keeps clear of the card's side
    // marks, the key warning of its corners.
    Q_PROPERTY(int buildingNameInset MEMBER buildingNameInset CONSTANT) // 96
    Q_PROPERTY(int buildingNoteInset MEMBER buildingNoteInset CONSTANT) // 64
    // A region's card on the building page: its title band over the cells, and
    // the room for the name below them (in page-width units: it scales with
    // the card).
    Q_PROPERTY(int regionTitleBand MEMBER regionTitleBand CONSTANT)     // 48
    Q_PROPERTY(int regionNameRoom MEMBER regionNameRoom CONSTANT)       // 50
    // The side menu's width at most.
    Q_PROPERTY(int sideMenuWidth MEMBER sideMenuWidth CONSTANT)         // 320
    // The thermostat dialog: the calibration cards' width at most, the
    // values' row and the chart's band at least.
    Q_PROPERTY(int calibrationMaxWidth MEMBER calibrationMaxWidth CONSTANT) // 500
    Q_PROPERTY(int thermostatValuesMin MEMBER thermostatValuesMin CONSTANT) // 150
    Q_PROPERTY(int thermostatChartMin MEMBER thermostatChartMin CONSTANT)   // 350
    // Remotes: a lone key's size at most, an air conditioner's fan key's
    // width at least, a lamp's picture at most.
    Q_PROPERTY(int remoteKeyMax MEMBER remoteKeyMax CONSTANT)           // 50
    Q_PROPERTY(int fanKeyMin MEMBER fanKeyMin CONSTANT)                 // 35
    Q_PROPERTY(int lampPicture MEMBER lampPicture CONSTANT)             // 100
    // A QR code on a page, at most.
    Q_PROPERTY(int qrCode MEMBER qrCode CONSTANT)                       // 200
    // A time wheel's height, at most.
    Q_PROPERTY(int wheelMaxHeight MEMBER wheelMaxHeight CONSTANT)       // 150
    // A bar button's width, at least.
    Q_PROPERTY(int barButtonMin MEMBER barButtonMin CONSTANT)           // 10
    // A chat bubble's tail: where it starts below the top, how far its
    // point rises from the bottom.
    Q_PROPERTY(int bubbleTailTop MEMBER bubbleTailTop CONSTANT)         // 4
    Q_PROPERTY(int bubbleTailRise MEMBER bubbleTailRise CONSTANT)       // 5
    // The colour ring picker: the ring's margin above (and below), the
    // swatch column's top margin, the gaps above the swatch and above the
    // lightness band, the band's height, and how much smaller than the ring
    // the swatch is.
    Q_PROPERTY(int colourRingTop MEMBER colourRingTop CONSTANT)         // 35
    Q_PROPERTY(int colourColumnTop MEMBER colourColumnTop CONSTANT)     // 40
    Q_PROPERTY(int colourSwatchGap MEMBER colourSwatchGap CONSTANT)     // 25
    Q_PROPERTY(int colourBandGap MEMBER colourBandGap CONSTANT)         // 50
    Q_PROPERTY(int colourBand MEMBER colourBand CONSTANT)               // 26
    Q_PROPERTY(int colourRingClearance MEMBER colourRingClearance CONSTANT) // 100
    // The music page: its app bar's height, and beside a wide window's play
    // bar (its width) the tab bar's width; a tab bar's height.
    Q_PROPERTY(int musicAppBar MEMBER musicAppBar CONSTANT)             // 45
    Q_PROPERTY(int musicPlayBarWide MEMBER musicPlayBarWide CONSTANT)   // 500
    Q_PROPERTY(int musicTabBarWide MEMBER musicTabBarWide CONSTANT)     // 300
    Q_PROPERTY(int musicTabBar MEMBER musicTabBar CONSTANT)             // 56
    // The catalogue's album, artist and playlist dialogs: their sections'
    // column at most.
    Q_PROPERTY(int catalogueColumnMax MEMBER catalogueColumnMax CONSTANT)   // 1300

public:
    explicit Metrics(QObject *parent = nullptr) : QObject(parent) {}

    // The pixel size shrink-to-fit text (Text.Fit) would pick for one line of
    // `text` in a width x height box, from minPx up to maxPx, below minPx only
    // where that does not fit; family "" is the application's font. Measured once per text, font and box and kept: a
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

    int iconMini = 15;
    int iconSmall = 16;
    int iconChip = 18;
    int iconTiny = 20;
    int iconCompact = 22;
    int iconBox = 24;
    int busyRing = 25;
    int iconNav = 26;
    int iconMedium = 30;
    int iconButton = 35;
    int iconLarge = 48;
    int iconHero = 96;
    int iconSplash = 120;

    qreal iconStroke = 2.5;

    int dot = 10;
    int knobSmall = 20;
    int knob = 24;
    int swatch = 28;
    int swatchLarge = 30;
    int lineRow = 30;
    int buttonSmall = 32;
    int chipHeight = 34;
    int thumb = 36;
    int buttonHeight = 40;
    int touchButton = 44;
    int dialogButton = 46;
    int listRow = 50;
    int cardHeader = 52;
    int segmentWidth = 56;
    int thumbnail = 64;
    int boxMedium = 70;
    int fieldCompact = 80;
    int buttonWidth = 88;
    int fieldNarrow = 90;
    int buttonWidthWide = 96;
    int fieldWidth = 100;
    int colourPreview = 150;
    int dialogPictureSmall = 150;
    int dialogPictureCompact = 220;
    int dialogPicture = 250;
    int padWidth = 300;
    int padHeight = 400;

    int inputMaxHeight = 110;
    int labelMaxWidth = 180;
    int idMaxWidth = 260;
    int cardMaxWidth = 400;
    int formMaxWidth = 420;
    int columnMaxWidth = 560;
    int textMaxWidth = 640;

    int hairline = 1;
    int outlineWide = 2;
    int outlineBold = 3;
    int trackThin = 4;
    int trackMedium = 6;
    int trackHeight = 8;
    int trackWide = 10;
    int trackBold = 12;

    int barHeight = 56;
    int rowHeight = 48;
    int tileSize = 120;
    int tileTall = 150;
    int remoteShort = 500;
    int remoteHeight = 600;
    int remoteTall = 700;
    int windowWidth = 1280;
    int windowHeight = 800;

    int gapTiny = 2;
    int gapThin = 3;
    int gapSmall = 4;
    int gapCompact = 5;
    int gapNarrow = 6;
    int spacing = 8;
    int gap = 10;
    int gapWide = 12;
    int gapRoomy = 14;
    int gapDialog = 15;
    int padding = 16;
    int gapButton = 18;
    int gapLarge = 20;
    int pageMargin = 24;
    int gapIndent = 30;

    int bubbleTail = 10;
    int bubbleTailRoom = 17;
    int bubbleMargin = 7;

    int radiusSmall = 6;
    int radiusButton = 8;
    int radiusMedium = 10;
    int radius = 12;
    int radiusSwatch = 15;
    int radiusLarge = 16;

    int pictureScale = 2;
    int pagePicture = 400;
    int pagePictureSmall = 200;
    int pictureFloor = 8;
    int buildingNameInset = 96;
    int buildingNoteInset = 64;
    int regionTitleBand = 48;
    int regionNameRoom = 50;
    int sideMenuWidth = 320;
    int calibrationMaxWidth = 500;
    int thermostatValuesMin = 150;
    int thermostatChartMin = 350;
    int remoteKeyMax = 50;
    int fanKeyMin = 35;
    int lampPicture = 100;
    int qrCode = 200;
    int wheelMaxHeight = 150;
    int barButtonMin = 10;
    int bubbleTailTop = 4;
    int bubbleTailRise = 5;
    int colourRingTop = 35;
    int colourColumnTop = 40;
    int colourSwatchGap = 25;
    int colourBandGap = 50;
    int colourBand = 26;
    int colourRingClearance = 100;
    int musicAppBar = 45;
    int musicPlayBarWide = 500;
    int musicTabBarWide = 300;
    int musicTabBar = 56;
    int catalogueColumnMax = 1300;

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
