// Cost of the two hot frame paths: a tile tap (build and encipher one
// telegram) and a state report (decipher and parse a 20-item update).
#include "classes/cipher.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/communication.h"

#include <benchmark/benchmark.h>

namespace {

// Times one outgoing and one incoming message under the same key. The outgoing benchmark creates
// its command inside the loop, so building it is part of the cost. The incoming one gets a
// finished frame from updateItemFrame beforehand, so only reading it is timed.
const QString kKey = QStringLiteral("00112233445566778899aabbccddeeff");

void BM_BuildAndEncipherTelegram(benchmark::State &state)
{
    for (auto _ : state) {
        COMM_BR_SEND_TELEGRAM telegram;
        telegram.packets.push_back(Json{{"id", 1}, {"com", 2}, {"st", 1}});
        QByteArray frame = Communication::prepareMessage(telegram, 0, kKey, true);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BuildAndEncipherTelegram);

QByteArray updateItemFrame(int packets)
{
    Json body = Json::object();
    Json list = Json::array();
    for (int i = 1; i <= packets; ++i)
        list.push_back(Json{{"id", i}, {"com", 2}, {"st", i % 2}, {"br", 50 + i}});
    body["packets"] = std::move(list);
    const std::string text = json::dump(body);
    QByteArray frame;
    // These three bytes stay unencrypted ahead of the ciphertext, and commandParser is given the
    // frame without a key.
    frame.append(char(1)).append(char(2)).append(char(2));
    frame.append(Cipher(kKey).encrypt(QByteArray::fromStdString(text)));
    return frame;
}

void BM_DecipherAndParseUpdateItem(benchmark::State &state)
{
    const QByteArray frame = updateItemFrame(20);
    for (auto _ : state) {
        const ReceivedCommand received = Communication::commandParser(frame);
        // Guards against timing a frame that was taken for some other command.
        if (received.commandType() != CommandTypes::COMM_BR_UPDATE_ITEM)
            state.SkipWithError("wrong type");
        const auto body = json::parse(Communication::messageParser(received.frame, kKey));
        int items = 0;
        for (const Json &packet : body->at("packets"))
            items += packet.at("id").get<int>() > 0;
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_DecipherAndParseUpdateItem);

} // namespace
