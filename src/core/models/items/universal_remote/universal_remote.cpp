#include "models/items/universal_remote/universal_remote.h"

#include "models/items/item_report.h"

#include <QDebug>

#include <cmath>

namespace {
constexpr std::size_t kQueueLength = 6;

std::vector<int> codeValues(const Json &chunk)
{
    std::vector<int> values;
    for (const Json &v : json::reqArray(chunk, "data")) {
        if (!v.is_number_integer())
            throw JsonReadError("a learned code value is not an integer");
        values.push_back(v.get<int>());
    }
    return values;
}
} // namespace

void UniversalRemote::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    std::function<void()> notify;
    const bool taken = report::commit(*this, data, [&](const Json &m, UniversalRemoteState &next) {
        const int com = report::optInt(m, "com").value_or(0);
        if (auto t = report::optNumber(m, "temperature"))
            next.temperature = int(std::ceil(*t));
        switch (com) {
        case 1:
            if (onACState)
                if (const Json *ac = report::optObject(m, "ac"))
                    notify = [this, ac = *ac] { onACState(ac); };
            break;
        case 2: {
            if (!onCodeCaptured)
                break;
            const Json &d = json::reqObject(m, "data");
            const std::optional<int> captured = report::optInt(d, "capturedId");
            if (captured && *captured == next.capturedId)
                break; // a repeated chunk
            if (captured)
                next.capturedId = *captured;
            const std::vector<int> values = codeValues(d);
            if (report::optInt(m, "append") == 1)
                next.capturedData.insert(next.capturedData.end(), values.begin(), values.end());
            else
                next.capturedData = values;
            if (report::optInt(m, "done") == 1)
                notify = [this, d, codes = next.capturedData] { onCodeCaptured(d, codes); };
            break;
        }
        case 4:
            if (onLearnMode)
                notify = [this, m] { onLearnMode(m); };
            break;
        default:
            break;
        }
    });
    if (!taken)
        return;
    if (notify) {
        try {
            notify();
        } catch (const std::exception &e) {
            qWarning().noquote() << "transmitter" << id << "listener failed:" << e.what();
        }
    }
    updateViews();
}

void UniversalRemote::addToQueue(const Json &keyCodeMap)
{
    queue.push_back(keyCodeMap);
    if (queue.size() > kQueueLength)
        queue.erase(queue.begin(), queue.end() - kQueueLength);
}
