/*
 * Keeps a copy of one building's log as list rows and compares it with the controller's log at
 * each change. When the old rows are still the start of the new ones, only the tail is inserted;
 * otherwise the whole list is reset. The count is announced after the rows are in place.
 */
#include "toolkit/logger_dialog_model.h"
#include "toolkit/view_session.h"

#include "logger/logger_controller.h"
#include "services/session.h"

#include <QLocale>

namespace {
bool sameEntry(const Log &a, const Log &b)
{
    return a.buildingId == b.buildingId && a.text == b.text && a.time == b.time;
}
} // namespace

LoggerDialogModel::LoggerDialogModel(QObject *parent) : LoggerDialogModel(viewSession().logger(), parent) {}

LoggerDialogModel::LoggerDialogModel(LoggerController &controller, QObject *parent)
    : QAbstractListModel(parent), m_controller(controller)
{
    m_rows = m_controller.getLogs(m_buildingId);
    // The listener lives exactly as long as this model.
    m_listener = m_controller.addListener([this] { reload(); });
}

// The listener holds a bare pointer to this model, so it must be gone before the model is.
LoggerDialogModel::~LoggerDialogModel() { m_controller.removeListener(m_listener); }

// Another building's rows are no continuation of the present ones, so the list is reset without
// comparing.
void LoggerDialogModel::setBuildingId(int buildingId)
{
    if (buildingId == m_buildingId)
        return;
    m_buildingId = buildingId;
    beginResetModel();
    m_rows = m_controller.getLogs(m_buildingId);
    endResetModel();
    emit buildingIdChanged();
    emit countChanged();
}

void LoggerDialogModel::reload()
{
    const QList<Log> rows = m_controller.getLogs(m_buildingId);
    // A shorter log, or one that differs in any earlier entry, cannot be shown by appending.
    bool extends = rows.size() >= m_rows.size();
    for (qsizetype i = 0; extends && i < m_rows.size(); ++i)
        extends = sameEntry(rows[i], m_rows[i]);
    if (!extends) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        emit countChanged();
        return;
    }
    // Same length and same entries: nothing to insert, and the range below would end before it
    // starts.
    if (rows.size() == m_rows.size())
        return;
    // The range is inclusive: going from 3 rows to 5 inserts rows 3 to 4.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(rows.size()) - 1);
    m_rows = rows;
    endInsertRows();
    emit countChanged();
}

int LoggerDialogModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant LoggerDialogModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Log &entry = m_rows[index.row()];
    switch (role) {
    case TextRole:
        return entry.text;
    case TimeRole:
        // The C locale keeps the digits ASCII whatever the system's locale is.
        return QLocale::c().toString(entry.time.time(), QStringLiteral("HH:mm:ss"));
    default:
        return {};
    }
}

QHash<int, QByteArray> LoggerDialogModel::roleNames() const
{
    return {{TextRole, "text"}, {TimeRole, "time"}};
}
