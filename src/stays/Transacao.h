#pragma once

#include "platform/db/Connection.h"

namespace stays {

// Statements that stand or fall together: committed by commit(), rolled back when the
// scope ends without it (an exception included).
class Transacao
{
public:
    explicit Transacao(db::Connection &connection) : m_connection(connection) { m_connection.beginTransaction(); }
    ~Transacao()
    {
        if (!m_done)
            m_connection.rollback();
    }
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    void commit()
    {
        m_done = true; // a failed commit has already ended the transaction
        m_connection.commit();
    }

private:
    db::Connection &m_connection;
    bool m_done = false;
};

} // namespace stays
