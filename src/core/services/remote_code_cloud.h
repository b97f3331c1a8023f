#pragma once
// The maker's remote-code database: device types, their brands, a brand's
// frames (one code set each) with their test buttons, a frame's named button
// records, and the database's editing calls. Every call is a POST with the
// signed-in user's token and its values in the query (setButtons: a JSON
// body). A change counts as saved only when the reply says "msg" "ok": a
// reply of another shape is a refusal even when it is not empty.

#include "constants/json.h"

#include <QString>

#include <functional>
#include <vector>

class AccountServices;
class QObject;

namespace remote_code_cloud {

// The database's device type of air conditioners.
inline constexpr int kAirConditionerDevice = 9;

enum class Outcome {
    Failed,  // no reply, an error status, or a body that is no JSON object
    Refused, // a JSON object without "msg" "ok"
    Ok,
};

// How a reply text reads.
Outcome outcomeOf(const QString &text, Json *reply = nullptr);

// The query of getFrames: "brand_id", "power_off" "Power" and, for an air
// conditioner, "power_on" "f_c_a_16" (the database's off code and the on
// code of cooling, automatic fan, 16 degrees).
Json framesQuery(int brandId, bool airConditioner);
// The path suffix of setFrame: the brand id, then "/" and the frame id when
// a frame is renamed (frameId > 0).
QString frameSuffix(int brandId, int frameId);

using ReplyDone = std::function<void(Outcome outcome, const Json &reply)>;
using Done = std::function<void(bool saved)>;

// Each call speaks for the account and answers `context`: once the context
// has gone, its reply is dropped.
void getDevices(AccountServices &account, const QObject *context, ReplyDone done);
void getBrands(AccountServices &account, const QObject *context, int deviceId, ReplyDone done);
void getFrames(AccountServices &account, const QObject *context, int brandId, bool airConditioner, ReplyDone done);
void getButtons(AccountServices &account, const QObject *context, int frameId, ReplyDone done);

// brandId > 0 renames that brand; 0 adds one.
void setBrand(AccountServices &account, const QObject *context, const QString &name, int brandId, Done done);
// frameId > 0 renames that frame of the brand; 0 adds one.
void setFrame(AccountServices &account, const QObject *context, int brandId, int frameId, const QString &name,
              Done done);
void setEditingAccess(AccountServices &account, const QObject *context, int frameId, bool active, Done done);
// The body of IRACBrandEditorModel::saveBody().
void setButtons(AccountServices &account, const QObject *context, int frameId, const Json &body, Done done);

} // namespace remote_code_cloud
