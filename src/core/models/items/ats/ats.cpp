#include "models/items/ats/ats.h"

#include "models/items/item_report.h"

void ATS::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    ATSState next = fields();
    try {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "standbyTimeout"))
            next.standbyTimeout = *v;
        if (auto v = report::optInt(m, "startCount"))
            next.startCount = *v;
    } catch (const std::exception &e) {
        report::rejected(*this, e);
        return;
    }
    fields() = next;
    updateViews();
}
