#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace stays {

// The stay screens that the room board opens, in one place: each screen's own code
// fills its entry in when it lands, and tests may replace them to see what the
// board hands over. An empty entry opens nothing.
struct StayScreens
{
    // Check-out of an occupied room (its code "0000" and name).
    std::function<void(QWidget *parent, const QString &roomCode, const QString &roomName)> checkOut;
    // The reservation form; it reads the hand-over values. Filled with OpenReservationForm.
    std::function<void(QWidget *parent)> reservationForm;
    // The guest register, opened by the reservation form's "Novo"; answers the number of
    // the guest current on it when it closed, 0 for none. The main window fills it in (the
    // register's library comes after this one); while empty, "Novo" says so.
    std::function<int(QWidget *parent)> guestRegister;
};

StayScreens &stayScreens();

} // namespace stays
