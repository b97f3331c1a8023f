#include "models/items/ats/ats.h"

#include "models/items/item_report.h"

void ATS::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, ATSState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "standbyTimeout"))
            next.standbyTimeout = *v;
        if (auto v = report::optInt(m, "startCount"))
            next.startCount = *v;
    });
}
