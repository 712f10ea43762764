/*
 * Shows one room's code and name and frees the room when the operator presses "Liberar quarto".
 * The release calls stays::FreeRoom with the code held in Label11, using the data module's
 * Atualiza query. A false result, when the room is not in cleaning, gives a warning but the dialog
 * still closes. A database error is reported and the dialog stays open. "Voltar" rejects without
 * touching the database.
 */
#include "TFormLimpeza.h"
#include "ui/common/FormParts.h"

#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "stays/ReservaHotel.h"
#include "ui/common/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFormLimpeza::TFormLimpeza(const QString &roomCode, const QString &roomName, QWidget *parent)
    : Tela(QStringLiteral("Liberar quarto"), QStringLiteral("Limpeza efetuada"), parent,
           {.moldura = QStringLiteral("Panel2"), .faixa = QStringLiteral("PanelTitulo"),
            .titulo = QStringLiteral("Panel3"), .corpo = QStringLiteral("Panel4"), .margem = 3, .tamanhoTitulo = 11,
            .tituloCentrado = true})
{
    setObjectName(QStringLiteral("FormLimpeza"));
    setFixedSize(380, 230);

    QFrame *Panel4 = body();
    auto *layout = new QVBoxLayout(Panel4);
    layout->setContentsMargins(18, 12, 18, 12);
    auto *codeRow = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Quarto"), Panel4);
    // The text of this label is the room key that BitBtn3Click passes to FreeRoom, so changing
    // what it displays changes which room is freed.
    Label11 = new QLabel(roomCode, Panel4);
    Label11->setObjectName(QStringLiteral("Label11"));
    QFont big = Label11->font();
    big.setPointSize(16);
    big.setBold(true);
    Label11->setFont(big);
    codeRow->addWidget(caption);
    codeRow->addWidget(Label11);
    codeRow->addStretch();
    layout->addLayout(codeRow);
    Label4 = new QLabel(roomName, Panel4);
    Label4->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(Label4);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    SpeedButton4 = ui::namedButton(Panel4, QStringLiteral("SpeedButton4"), QStringLiteral("Voltar"));
    SpeedButton4->setAutoDefault(false);
    BitBtn3 = ui::namedButton(Panel4, QStringLiteral("BitBtn3"), QStringLiteral("Liberar quarto"));
    // Enter triggers the release. "Voltar" has autoDefault off, so it never takes over as the
    // default button.
    BitBtn3->setDefault(true);
    buttons->addWidget(SpeedButton4);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    connect(BitBtn3, &QPushButton::clicked, this, &TFormLimpeza::BitBtn3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormLimpeza::SpeedButton4Click);
}

void TFormLimpeza::BitBtn3Click()
{
    try {
        // Closed either way: the board shows the room as it is now.
        if (!stays::FreeRoom(data::dataModule().Atualiza, Label11->text()))
            warning(this, QString::fromUtf8(stays::kQuartoNaoEstaEmLimpeza));
    } catch (const db::DbError &e) {
        // Returning without accept leaves the dialog open, so the operator can retry or go back.
        ui::reportFailure(this, QStringLiteral("Não foi possível liberar o quarto."), e);
        return;
    }
    // Reached both when the room was freed and after the warning, so a caller cannot tell these
    // cases apart from the result alone.
    accept();
}

void TFormLimpeza::SpeedButton4Click() { reject(); }

} // namespace ui
