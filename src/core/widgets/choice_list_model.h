#pragma once
// The rows of a choice list (a picker's entries): a key the caller acts on,
// the label shown and an optional picture. A list that is computed again on
// every change of its source is handed over whole; only the rows that differ
// signal (see KeyedListModel), so an open picker follows a rename, an
// addition or a removal without being rebuilt.
//
//   ChoiceListModel floors;                       // C++, owned by the controller
//   floors.setChoices({{"3", "Ground floor"}, {"4", "First floor"}});
//   ChoiceListModel { choices: [{key: "en", label: "English"}] }   // QML, a fixed list

#include "widgets/keyed_list_model.h"

#include <QVariantList>

class ChoiceListModel : public KeyedListModel
{
    Q_OBJECT
    // [{key, label, picture}] maps; key and label are texts (a number becomes
    // its decimal), picture is optional.
    Q_PROPERTY(QVariantList choices READ choiceMaps WRITE setChoiceMaps NOTIFY choicesChanged)
    // Counts the changes, for bindings that read labels through labelOf.
    Q_PROPERTY(int revision READ revision NOTIFY choicesChanged)

public:
    enum Column { Label, Picture };
    struct Choice
    {
        QString key;
        QString label;
        QString picture = {};
    };

    explicit ChoiceListModel(QObject *parent = nullptr);

    // A key given twice is one choice: its first row shows. Picking either
    // would answer the same key, so the repeat would only confuse.
    bool setChoices(const QList<Choice> &choices);
    QVariantList choiceMaps() const;
    bool setChoiceMaps(const QVariantList &maps);

    int revision() const { return m_revision; }
    // The label of a key; empty when no row has it.
    Q_INVOKABLE QString labelOf(const QString &key) const;

signals:
    // Any row's key, label or picture, or the rows' order, changed.
    void choicesChanged();

private:
    int m_revision = 0;
};
