#pragma once
// One entry of the in-memory log: the building it belongs to (0: shown with
// every building), its text and when it was made.

#include <QDateTime>
#include <QString>

class Log
{
public:
    // `time` defaults to now; callers that need a fixed time pass it.
    Log(int buildingId, QString text, QDateTime time = QDateTime::currentDateTime())
        : buildingId(buildingId), text(std::move(text)), time(std::move(time))
    {
    }

    int buildingId = 0;
    QString text;
    QDateTime time;
};
