#include "StayScreens.h"

#include "TFormFazerReserva.h"

namespace stays {

StayScreens &stayScreens()
{
    static StayScreens screens = [] {
        StayScreens s;
        s.reservationForm = OpenReservationForm;
        return s;
    }();
    return screens;
}

} // namespace stays
