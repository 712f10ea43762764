#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace site {

struct SiteOptions
{
    QString home;
    QString company = QStringLiteral("MINHA POUSADA");
    QString address;
    QString city;
    QString state;
    QString user = QStringLiteral("ADMIN");
    QString password = QStringLiteral("ADMIN");
    bool demo = false;
    // With `demo`: 0 the small pousada; otherwise a hotel of this many rooms with ten
    // years of history (500 is the busy hotel the performance aims are set for).
    int largeRooms = 0;
};

// The option a refusal is about, so a screen can put the cursor there.
enum class SiteField { None, Home, Company, Address, City, State, User, Password };

class SiteError : public std::runtime_error
{
public:
    explicit SiteError(const QString &message, SiteField field = SiteField::None)
        : std::runtime_error(message.toStdString()), m_message(message), m_field(field)
    {
    }
    QString message() const { return m_message; }
    SiteField field() const { return m_field; }

private:
    QString m_message;
    SiteField m_field;
};

// Checks the options; throws SiteError with the reason when one is unusable.
void validate(const SiteOptions &options);

// Creates the home folder and its database from the schema, seeds GeraID, the
// company row and one full-access user, and with `demo` a small pousada.
// Refuses an existing database. On failure nothing it created is left behind.
void createSite(const SiteOptions &options, const std::function<void(const QString &)> &progress = {});

} // namespace site
