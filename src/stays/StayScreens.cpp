/*
 * Builds the shared screen table on first call, filling the reservation form and check-out
 * entries; guestRegister is left empty for another module to fill.
 */
#include "StayScreens.h"

#include "TFormFazerReserva.h"
#include "TFormSaida.h"

namespace stays {

StayScreens &stayScreens()
{
    static StayScreens screens = [] {
        StayScreens s;
        s.reservationForm = OpenReservationForm;
        s.checkOut = OpenCheckOut;
        return s;
    }();
    return screens;
}

} // namespace stays
