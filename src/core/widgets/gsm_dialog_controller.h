#pragma once
// What the GSM module's dialog keeps while it is open: the item it shows, the
// last USSD code typed and whether the operator row replaces the USSD row.
// While a controller lives, every report of its item redraws the item's
// views (the GSM kind redraws nothing by itself).
//
// The owner number lives on the server: it changes here only after the
// server's "ok"; a failed save keeps the old number and says so.

#include <QString>

#include <functional>
#include <memory>

class Gsm;

class GsmDialogController
{
public:
    // Marks the item's dialog open, until the controller goes.
    explicit GsmDialogController(std::shared_ptr<Gsm> gsm);
    ~GsmDialogController();
    GsmDialogController(const GsmDialogController &) = delete;
    GsmDialogController &operator=(const GsmDialogController &) = delete;

    std::shared_ptr<Gsm> gsm() const { return m_gsm.lock(); }

    QString ussd;               // the last code typed
    bool showOperators = false; // the operator row replaces the USSD row

    // USSD codes and the Internet switch need the building's messaging
    // right (administrators, or members holding it); without it each of the
    // calls below sends nothing, shows nothing and returns false.
    bool mayUseMessaging() const;

    // The wait snackbar (Persian in every language), then the code.
    bool sendUssd(const QString &code, int cancel);
    // A typed code: remembered and sent with cancel 0.
    bool runUssd(const QString &code);
    // The charge inquiry of operator 0 (Irancell), 1 (Mci) or 2 (Rightel),
    // sent with cancel 1; nothing for another index.
    bool chargeInquiry(int operatorIndex);
    // Sends SEND_GSM_CONFIG.
    bool setInternet(bool enable);

    enum class Saved { Saved, Refused, Failed };
    using SaveDone = std::function<void(Saved result)>;
    // POSTs "id" and "mobile" to the GSM endpoint. On "ok" the number is
    // taken, the account saved and `done(Saved)`; otherwise the old number
    // stays, a snackbar says so and `done` gets Refused (a JSON reply without
    // "ok") or Failed (no reply, not JSON). Runs on after the dialog closed.
    static void saveNumber(const std::shared_ptr<Gsm> &gsm, const QString &number, SaveDone done = {});

private:
    std::weak_ptr<Gsm> m_gsm;
};
