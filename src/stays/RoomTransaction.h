#pragma once

#include "platform/dataset/Query.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace stays {

// Runs `work` in its own transaction on the query's connection, committed only when its
// result says it went through (`ok()`). A terminal that waited for a room's row while
// another one wrote it gets a lock conflict once the other commits; it starts over, and
// now reads what the other one saved. Every closing also holds the company row (the open
// cash), so with five terminals busy a closing may lose that row several times in a row:
// each lost attempt means another terminal's work went through, and the bound only stops
// a terminal that never gets its turn.
template<class Work>
auto InRoomTransaction(ds::Query &query, Work work) -> decltype(work())
{
    constexpr int kAttempts = 10;
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction tr(query.connection());
            auto result = work();
            if (result.ok())
                tr.commit();
            return result;
        } catch (const db::DbError &e) {
            if (e.kind() != db::DbError::Kind::LockConflict || attempt == kAttempts)
                throw;
        }
    }
}

} // namespace stays
