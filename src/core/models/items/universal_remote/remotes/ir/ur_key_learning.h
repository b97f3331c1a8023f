#pragma once
// Teaching one key of a stored remote its code: what a completed capture
// from the transmitter does to the key and to the remote's code format. The
// first capture that reports a format settles it for the whole remote; a
// later capture in the other format is refused.

#include "models/items/universal_remote/remotes/ur_remote.h"

enum class CaptureResult {
    Ignored,        // not waiting for a code
    FormatMismatch, // the other format than the remote's settled one
    Stored,         // written into the key
};

// Applies a completed capture (`data`: the report's "data" map, `codes`: the
// assembled values) while `learning`: the frequency (38000 without one), the
// format (settles an unsettled remote), a coded remote's missing timings,
// then the key's code and version. Throws JsonReadError for a value of the
// wrong type, before anything is changed.
CaptureResult acceptCapture(URRemote &remote, URKey &key, bool learning, const Json &data,
                            const std::vector<int> &codes);

// The same for a capture that is not a key's (air-conditioner buttons): the
// frequency, the format and a coded remote's missing timings only. Stored
// means the capture may be filed.
CaptureResult acceptCaptureFormat(URRemote &remote, const Json &data);
