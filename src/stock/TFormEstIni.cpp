/*
 * Asks for a product's initial stock and writes it when the dialog closes, however it closes. The
 * constructor shows the product's name and a quantity box preset to "0". Confirmar only accepts.
 * The write happens in done, which calls EstoqueInicial on the data module's Atualiza query and
 * then hands on to the base, with m_recorded keeping it to one attempt.
 */
#include "TFormEstIni.h"

#include "Estoque.h"

#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

void pointBecomesComma(QLineEdit *edit)
{
    // textEdited fires for typing, not for setText, so the setText below does not run this handler
    // again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (!text.contains(u'.'))
            return;
        // setText moves the cursor to the end, so it is saved and put back. The swap keeps the
        // length, so the position stays valid: typing "1." with the cursor at 2 leaves "1," with
        // the cursor still at 2.
        const int cursor = edit->cursorPosition();
        edit->setText(QString(text).replace(u'.', u','));
        edit->setCursorPosition(cursor);
    });
}

TFormEstIni::TFormEstIni(const QString &codigo, const QString &nome, QWidget *parent)
    : ui::Tela(QStringLiteral("Estoque Inicial"), QStringLiteral("Estoque Inicial"), parent,
               {.titulo = QStringLiteral("LabelTitulo"), .enterAsTab = true}),
      m_codigo(codigo)
{
    setObjectName(QStringLiteral("FormEstIni"));
    resize(420, 220);
    Label2 = new QLabel(QStringLiteral("Informe o Estoque Inicial"), body());
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(body());
    Label3->setObjectName(QStringLiteral("Label3"));
    ui::showState(Label3, QStringLiteral("Produto"), nome);
    Edit1 = ui::captionedEdit(body(), Label4, QStringLiteral("Label4"), QStringLiteral("Estoque"), QStringLiteral("Edit1"));
    // Preset so that closing without typing records zero.
    Edit1->setText(QStringLiteral("0"));
    Edit1->setMaxLength(20);
    pointBecomesComma(Edit1);
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Confirmar "));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEstIni::BitBtn1Click);

    auto *row = new QGridLayout;
    row->addWidget(Label4, 0, 0);
    row->addWidget(Edit1, 0, 1);
    row->addWidget(BitBtn1, 0, 2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addLayout(row);
    layout->addStretch();
    Edit1->setFocus();
}

// The stock is written in done, which every way of closing reaches.
void TFormEstIni::BitBtn1Click() { accept(); }

void TFormEstIni::done(int result)
{
    if (!m_recorded) {
        // The flag is set before the write, so a write that failed is not tried again on a later
        // call to done.
        m_recorded = true;
        // Text that does not parse, such as an empty box or "abc", falls back to a default
        // Decimal.
        const db::Decimal quantidade = db::Decimal::parse(Edit1->text()).value_or(db::Decimal());
        try {
            EstoqueInicial(data::dataModule().Atualiza, m_codigo, quantidade);
        } catch (const db::DbError &e) {
            // The failure is only reported, and the dialog still closes below.
            ui::MostrarMensagem(QStringLiteral("ATENÇÃO"),
                                QStringLiteral("    valor tem quer ser numerico      \n\n") + e.operatorMessage(),
                                QStringLiteral("1"));
        }
    }
    ui::Tela::done(result);
}

} // namespace stock
