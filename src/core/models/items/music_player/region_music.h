#pragma once
// The music of one region, for its dialog's bar: the zone whose speakers
// serve the region (its volume sheet shows that region's speakers) and the
// zone placed in the region (its input is chosen there). Each is the first
// such zone in the building's order.
//
//   if (auto zone = region_music::volumeZone(*building, regionId)) ...
//   region_music::chooseInput(*zone, 2);   // the whole sound block goes to the board

#include <memory>

class Building;
class MusicPlayer;

namespace region_music {

std::shared_ptr<MusicPlayer> volumeZone(const Building &building, int regionId);
std::shared_ptr<MusicPlayer> inputZone(const Building &building, int regionId);
// Takes input `inputId` and sends the zone's sound settings (COMM_AUDIO_SET_OPTIONS);
// false, nothing changed or sent, for an input the zone does not offer.
bool chooseInput(MusicPlayer &zone, int inputId);

} // namespace region_music
