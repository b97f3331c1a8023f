/*
 * Turns a list of choices, or QML maps holding the same, into keyed rows without repeated keys and
 * hands them to the base model. The change signal and the revision move only when the resulting
 * choices differ from the earlier ones.
 */
#include "widgets/choice_list_model.h"

#include <QSet>
#include <QVariantMap>

ChoiceListModel::ChoiceListModel(QObject *parent)
    : KeyedListModel({"label", "picture"}, parent)
{
}

bool ChoiceListModel::setChoices(const QList<Choice> &choices)
{
    Rows rows;
    rows.reserve(choices.size());
    QSet<QString> seen;
    for (const Choice &c : choices)
        if (!seen.contains(c.key)) {
            seen.insert(c.key);
            rows.append({c.key, {c.label, c.picture}});
        }
    // The snapshot has to be taken before setRows replaces the rows, since the comparison below is
    // what decides whether anything changed.
    const QVariantList before = choiceMaps();
    if (!setRows(std::move(rows)))
        return false;
    if (choiceMaps() != before) {
        ++m_revision;
        emit choicesChanged();
    }
    return true;
}

QVariantList ChoiceListModel::choiceMaps() const
{
    QVariantList out;
    for (const Row &row : rows())
        out << QVariantMap{{QStringLiteral("key"), row.key},
                           {QStringLiteral("label"), row.values.value(Label)},
                           {QStringLiteral("picture"), row.values.value(Picture)}};
    return out;
}

bool ChoiceListModel::setChoiceMaps(const QVariantList &maps)
{
    QList<Choice> choices;
    for (const QVariant &entry : maps) {
        // A missing field becomes an empty string, so several maps without a key count as repeats
        // and only the first is kept.
        const QVariantMap m = entry.toMap();
        choices.append({m.value(QStringLiteral("key")).toString(), m.value(QStringLiteral("label")).toString(),
                        m.value(QStringLiteral("picture")).toString()});
    }
    return setChoices(choices);
}

QString ChoiceListModel::labelOf(const QString &key) const
{
    const int row = indexOf(key);
    return row < 0 ? QString() : rows().at(row).values.value(Label).toString();
}
