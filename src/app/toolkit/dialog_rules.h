#pragma once
// The size rules and value rules of the dialogs, pickers and tiles for QML
// (the rules themselves live in the core, where they are tested as tables).
//   width: DialogRules.frameSize(Qt.size(W, H), portraitSize, landscapeSize, sizeRow).width

#include "widgets/dialog_size.h"
#include "widgets/dialog_sizes.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The table's rows for QML: `sizeRow: DialogSizes.MultiMeter`.
namespace DialogSizesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(DialogSizes)
QML_NAMED_ELEMENT(DialogSizes)
} // namespace DialogSizesForeign

class DialogRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What keeps a frame off the window's top and bottom edges.
    Q_PROPERTY(double frameTopInset READ frameTopInset CONSTANT)

public:
    static DialogRules *create(QQmlEngine *, QJSEngine *);

    // Sizes for a window W x H. A size not given is an invalid size (a size
    // property left unset). The row, when the dialog names one, comes first.
    Q_INVOKABLE bool isLandscape(QSizeF window) const;
    double frameTopInset() const { return DialogSize::kTopInset; }
    Q_INVOKABLE QSizeF frameSize(QSizeF window, QSizeF portraitSize = QSizeF(), QSizeF landscapeSize = QSizeF(),
                                 DialogSizes::Dialog row = DialogSizes::Shared) const;
    Q_INVOKABLE QSizeF itemDialogSize(QSizeF window, bool hasPages) const;
    Q_INVOKABLE bool itemDialogFullScreen(QSizeF window) const;
    Q_INVOKABLE QSizeF confirmationSize(QSizeF window) const;
    Q_INVOKABLE QSizeF renameSize(QSizeF window) const;
    Q_INVOKABLE QSizeF pickerSize(QSizeF window) const;
    Q_INVOKABLE QSizeF detailsSize(QSizeF window) const;
    Q_INVOKABLE QSizeF sliderPickerSize(QSizeF window) const;
    Q_INVOKABLE QSizeF timePickerSize(QSizeF window) const;
    Q_INVOKABLE QSizeF numberPickerSize(QSizeF window) const;
    Q_INVOKABLE QSizeF twoButtonsCardSize(QSizeF window) const;

    // Tile rocking: the rotation in radians at controller value 0..1.
    Q_INVOKABLE double shakeAngle(double v) const;
    Q_INVOKABLE int shakePeriod() const;

    // Rename.
    Q_INVOKABLE bool renameCanConfirm(const QString &text, int minLength) const;
    Q_INVOKABLE bool renameAccepts(const QString &text, const QString &pattern) const;

    // Slider picker.
    Q_INVOKABLE int roundHalfAwayFromZero(double value) const;
    Q_INVOKABLE double sliderStep(double min, double max) const;
    Q_INVOKABLE int sliderValue(double position, double min, double max) const;

    // Time picker; part: 0 millisecond, 1 second, 2 minute, 3 hour, 4 day.
    Q_INVOKABLE int wheelMax(int part, int maxTimePart) const;
    Q_INVOKABLE int wheelStep(int part) const;
    Q_INVOKABLE int wheelValue(int part, int value, int maxTimePart) const;

    // A duration for the time picker: {day, h, m, s, ms, milliseconds} from a
    // total, and the total of such an object's parts (Time.convertToMilliseconds).
    Q_INVOKABLE QVariantMap timeFromMilliseconds(double milliseconds) const;
    Q_INVOKABLE double timeToMilliseconds(const QVariantMap &time) const;

private:
    DialogRules() = default;
};
