#pragma once
// The floor-plan cache: a floor's plan picture is kept in the documents path
// under the floor's `image` name and downloaded from the main server the
// first time it is needed. The answer is a picture file to show: the cached
// plan, or the NoPlan picture when the plan cannot be read, fetched or saved.

#include <QString>

#include <functional>
#include <memory>

class AccountServices;
class Floor;

class BuildingBackgroundIO
{
public:
    struct Picture
    {
        QString path;        // the cached plan, or the NoPlan picture's asset path
        bool noPlan = false; // the NoPlan picture, scaled to fit its box
    };
    using Done = std::function<void(const Picture &picture)>;

    // The plans are the account's: fetched for it, kept in its documents folder.
    explicit BuildingBackgroundIO(AccountServices &account) : m_account(account) {}
    virtual ~BuildingBackgroundIO() = default;

    // Answers on the event loop, never fails.
    virtual void getImage(const Floor &floor, Done done);

    // Whether a file holds a picture that can be shown: the picture format's
    // signature (PNG, JPEG, GIF, BMP, WebP).
    static bool isPicture(const QString &path);

private:
    void fromCache(const QString &image, int floorId, Done done, bool mayRetry);

    AccountServices &m_account;
};

namespace building_background {
// The one way to obtain the plan cache.
std::unique_ptr<BuildingBackgroundIO> createClient(AccountServices &account);
// Brings a floor's plan into the cache (the client lives until it answers);
// `done(true)` when a plan picture is there afterwards.
void fetch(AccountServices &account, const Floor &floor, std::function<void(bool havePlan)> done);
} // namespace building_background
