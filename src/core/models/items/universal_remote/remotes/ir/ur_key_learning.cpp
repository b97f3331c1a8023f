/*
 * Takes a captured code into a remote being taught. acceptCapture stores the codes on one key, but
 * only after acceptCaptureFormat has matched the capture to the format shared by the whole remote.
 * The wizard for air conditioners calls the format step directly and files the codes itself.
 */
#include "models/items/universal_remote/remotes/ir/ur_key_learning.h"

CaptureResult acceptCapture(URRemote &remote, URKey &key, bool learning, const Json &data,
                            const std::vector<int> &codes)
{
    if (!learning)
        return CaptureResult::Ignored;
    const CaptureResult format = acceptCaptureFormat(remote, data);
    // On a mismatch the key keeps the code it had.
    if (format != CaptureResult::Stored)
        return format;
    key.data = codes;
    key.v += 1;
    return CaptureResult::Stored;
}

CaptureResult acceptCaptureFormat(URRemote &remote, const Json &data)
{
    if (!data.is_object())
        throw JsonReadError("a captured code's data is not a record");
    // Read every value first: a mistyped one changes nothing.
    const int freq = json::optInt(data, "freq", 38000);
    // A missing or null "isRaw" neither settles the format nor counts as a mismatch.
    const bool hasRaw = data.contains("isRaw") && !data["isRaw"].is_null();
    const bool isRaw = json::optBool(data, "isRaw");
    const std::optional<int> bits =
        data.contains("bits") && !data["bits"].is_null() ? std::optional<int>(json::reqInt(data, "bits"))
                                                         : std::nullopt;
    const std::vector<int> header = urjson::optIntList(data, "header");
    const std::vector<int> zero = urjson::optIntList(data, "zero");
    const std::vector<int> one = urjson::optIntList(data, "one");
    const std::vector<int> footer = urjson::optIntList(data, "footer");
    const bool hasFooterKey = data.contains("footer");
    const bool hasFooter = json::optBool(data, "hasFooter");

    remote.freq = freq;
    if (hasRaw) {
        // Once a remote is settled as raw, a capture with isRaw false stops here, before any
        // timing is touched.
        if (remote.formatFixed && isRaw != remote.isRaw)
            return CaptureResult::FormatMismatch;
        if (!remote.formatFixed) {
            remote.isRaw = isRaw;
            remote.formatFixed = true;
        }
    }
    // Only empty fields are filled: the first capture that brings a timing sets it for the remote,
    // and later ones with slightly different values do not shift it.
    if (!remote.isRaw) {
        if (remote.bits < 1 && bits)
            remote.bits = *bits;
        if (remote.header.empty())
            remote.header = header;
        if (remote.zero.empty())
            remote.zero = zero;
        if (remote.one.empty())
            remote.one = one;
        if (remote.footer.empty())
            remote.footer = footer;
        // Unlike the timings, this is set anew by each coded capture.
        remote.hasFooter = hasFooterKey ? hasFooter : false;
    }
    return CaptureResult::Stored;
}
