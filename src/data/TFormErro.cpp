/*
 * Builds the connection problem screen inside the ui::Tela frame: a bold heading, the server
 * address from GetServerIP, three hints, and the "Abortar" and "Conectar" buttons. Each button's
 * slot records its choice in m_choice before closing the dialog, "Abortar" by rejecting and
 * "Conectar" by accepting. ask builds the screen, runs it modally and reads the recorded choice
 * back.
 */
#include "TFormErro.h"
#include "ui/common/FormParts.h"


#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace data {

namespace {
// Creates a word-wrapped label and adds it to the layout. The object name lets the label be found
// by name. The font changes only when a size or bold is asked for; a pointSize of 0 keeps the
// inherited size.
QLabel *addLabel(QVBoxLayout *layout, QWidget *parent, const char *name, const QString &text, int pointSize = 0,
                 bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    if (pointSize > 0 || bold) {
        QFont f = label->font();
        if (pointSize > 0)
            f.setPointSize(pointSize);
        f.setBold(bold);
        label->setFont(f);
    }
    layout->addWidget(label);
    return label;
}
} // namespace

TFormErro::TFormErro(QWidget *parent)
    : ui::Tela(QStringLiteral(".: Problema da Conexão :."), QStringLiteral("Banco de Dados"), parent,
               {.faixa = QStringLiteral("pnlBanco"), .titulo = QStringLiteral("lblBanco"), .fechar = {},
                .corpo = QStringLiteral("pnlCorpo"), .tamanhoTitulo = 14})
{
    setObjectName(QStringLiteral("FormErro"));
    setMinimumWidth(480);

    QWidget *form = body();
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(18, 12, 18, 12);
    addLabel(layout, form, "lblTitulo", QStringLiteral("Erro ao Conectar com o servidor"), 11, true);
    // The address shown is whatever SetServerIP received before this screen was built: the checked
    // endpoint, or the raw text from the settings when it did not pass the check.
    addLabel(layout, form, "lblIP", QStringLiteral("IP do servidor : ") + GetServerIP());
    addLabel(layout, form, "lblDica1", QStringLiteral("Verificar se o computador esta conectado a rede local "));
    addLabel(layout, form, "lblDica2", QStringLiteral("Se esse computador for o servidor click em Conectar"));
    addLabel(layout, form, "lblDica3",
             QStringLiteral("Se for um terminal aborte e verifique as conexão /hub e tente novamente"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *abortar = ui::namedButton(form, QStringLiteral("Button1"), QStringLiteral("Abortar"));
    auto *conectar = ui::namedButton(form, QStringLiteral("Button2"), QStringLiteral("Conectar"));
    // Enter must not make a terminal keep separate books on a database of its own.
    abortar->setDefault(true);
    // Without this, a focused "Conectar" would become the default button and take Enter.
    conectar->setAutoDefault(false);
    buttons->addWidget(abortar);
    buttons->addWidget(conectar);
    layout->addLayout(buttons);

    connect(abortar, &QPushButton::clicked, this, &TFormErro::Button1Click);
    connect(conectar, &QPushButton::clicked, this, &TFormErro::Button2Click);
}

void TFormErro::Button1Click()
{
    m_choice = TLogon::ProblemChoice::Abort;
    reject();
}

void TFormErro::Button2Click()
{
    m_choice = TLogon::ProblemChoice::Connect;
    accept();
}

TLogon::ProblemChoice TFormErro::ask(QWidget *parent)
{
    TFormErro form(parent);
    // The dialog's own result is ignored; the answer comes from m_choice, which the button slots
    // set.
    form.exec();
    return form.choice();
}

} // namespace data
