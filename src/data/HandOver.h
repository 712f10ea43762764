#pragma once

#include <QDate>
#include <QString>

namespace data {

// What one screen leaves for the screen it opens: a room code followed by
// "#Fazer CheckIn" from a free tile, a reservation number followed by
// "#Editando Reserva" from the reservation map, and the like.
inline QString handOverText;
// A whole date: a two-digit year read back would land in the wrong century.
inline QDate handOverDate;
inline bool checkInRequested = false;

inline void clearHandOver()
{
    handOverText.clear();
    handOverDate = {};
    checkInRequested = false;
}

} // namespace data
