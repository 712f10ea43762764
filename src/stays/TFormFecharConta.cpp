/*
 * Shows one account (bill number, room, stay span, total, and either what is left to pay or the
 * change due) and closes it with a payment method chosen by the operator. The constructor fills
 * the labels from the Conta it is given. FormShow reloads the payment methods into the combo each
 * time the screen opens. BitBtn3Click passes the chosen method, the operator's name and today's
 * date to FecharConta. On success it sets m_fechada and accepts. On ContaMudou it swaps in the
 * returned account, redraws the total and stays open for a second confirmation. Any other result
 * rejects.
 */
#include "TFormFecharConta.h"

#include "access/Sessao.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stays {

namespace {

} // namespace

TFormFecharConta::TFormFecharConta(const Conta &conta, QWidget *parent)
    : Tela(QStringLiteral("Fechamento de conta"), QStringLiteral("Fechamento de Conta"), parent,
           ui::TelaPartes::tituloProprio()),
      m_conta(conta)
{
    setObjectName(QStringLiteral("FormFecharConta"));
    setMinimumWidth(420);

    QLabel *contaCaption = ui::namedLabel(body(), QStringLiteral("Label1"), QStringLiteral("Conta:"));
    Label2 = ui::namedLabel(body(), QStringLiteral("Label2"));
    QLabel *quartoCaption = ui::namedLabel(body(), QStringLiteral("Label6"), QStringLiteral("Quarto:"));
    Label7 = ui::namedLabel(body(), QStringLiteral("Label7"));
    Label8 = ui::namedLabel(body(), QStringLiteral("Label8"));
    Label9 = ui::namedLabel(body(), QStringLiteral("Label9"));
    QLabel *totalCaption = ui::namedLabel(body(), QStringLiteral("Label3"), QStringLiteral("Total da conta"));
    Label4 = ui::namedLabel(body(), QStringLiteral("Label4"));
    // The grand total is drawn 4 points larger than the default label font, in bold, so it stands
    // out from the other rows.
    QFont big = Label4->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label4->setFont(big);
    QLabel *pagarCaption = ui::namedLabel(body(), QStringLiteral("LabelPagarTitulo"), QStringLiteral("A pagar"));
    LabelPagar = ui::namedLabel(body(), QStringLiteral("LabelPagar"));
    QLabel *formaCaption = ui::namedLabel(body(), QStringLiteral("Label5"), QStringLiteral("Forma de pagamento"));
    ComboBox1 = new QComboBox(body());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    formaCaption->setBuddy(ComboBox1);
    ComboBox1->setAccessibleName(formaCaption->text());

    BitBtn3 = ui::namedButton(body(), QStringLiteral("BitBtn3"), QStringLiteral("Confirmar fechamento"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Voltar"));
    // With auto-default off, Enter in the combo cannot close the account or leave the screen by
    // itself.
    BitBtn3->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFecharConta::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFecharConta::BitBtn1Click);

    // The bill number is zero-padded to four digits in base 10, e.g. nota 42 shows as "0042".
    Label2->setText(QStringLiteral("%1").arg(m_conta.nota, 4, 10, QLatin1Char('0')));
    ui::showState(Label2, contaCaption->text(), Label2->text());
    Label7->setText(m_conta.quarto);
    Label8->setText(m_conta.quartoNome);
    ui::showState(Label7, quartoCaption->text(), m_conta.quarto);
    Label9->setText(m_conta.permanencia());
    ui::showState(Label9, QStringLiteral("Permanência"), Label9->text());
    Q_UNUSED(totalCaption);
    Q_UNUSED(pagarCaption);
    showTotal();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(contaCaption, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(quartoCaption, 1, 0);
    auto *room = new QHBoxLayout;
    room->setSpacing(12);
    room->addWidget(Label7);
    room->addWidget(Label8, 1);
    grid->addLayout(room, 1, 1);
    grid->addWidget(Label9, 2, 1);
    grid->addWidget(totalCaption, 3, 0);
    grid->addWidget(Label4, 3, 1);
    grid->addWidget(pagarCaption, 4, 0);
    grid->addWidget(LabelPagar, 4, 1);
    grid->addWidget(formaCaption, 5, 0);
    grid->addWidget(ComboBox1, 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TFormFecharConta::showTotal()
{
    Label4->setText(ui::money(m_conta.total));
    ui::showState(Label4, QStringLiteral("Total da conta"), Label4->text());
    // Payments on account come off what is taken now; more than the total is change due.
    const bool troco = db::Decimal() < m_conta.troco();
    const QString pagar = troco ? QStringLiteral("Troco ") + ui::money(m_conta.troco()) : ui::money(m_conta.aPagar());
    LabelPagar->setText(pagar);
    ui::showState(LabelPagar, QStringLiteral("A pagar"), pagar);
}

void TFormFecharConta::FormShow()
{
    // Cleared first so that showing the screen again does not add the methods a second time.
    ComboBox1->clear();
    try {
        data::dataModule().VerEmpresa();
        m_formas = ListarFormasPagamento(data::dataModule());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    for (const FormaPagamento &f : m_formas)
        ComboBox1->addItem(f.texto, f.id);
    // With no methods the combo stays empty and its current index is -1, which BitBtn3Click
    // refuses.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    ComboBox1->setFocus();
}

void TFormFecharConta::BitBtn3Click()
{
    const int i = ComboBox1->currentIndex();
    // Catches an empty combo (index -1) as well as any index past the loaded list.
    if (i < 0 || i >= m_formas.size()) {
        ui::warning(this, QStringLiteral("Nenhuma forma de pagamento foi escolhida. Cadastre as formas de pagamento em "
                                         "\"Tipos de Pagamentos\" e escolha uma para fechar a conta."));
        return;
    }
    try {
        const Fechamento f = FecharConta(data::dataModule(), m_conta, m_formas.at(i), acesso::GetOperatorName(),
                                         QDate::currentDate());
        if (f.ok()) {
            m_fechada = true;
            accept();
            return;
        }
        ui::warning(this, f.texto);
        // The account changed elsewhere: the returned account replaces m_conta, so a second
        // confirmation closes it with the new figures.
        if (f.resultado == Fechamento::ContaMudou) {
            // The new total stays on screen; the operator confirms it or backs out.
            m_conta = f.conta;
            showTotal();
            return;
        }
        // Any other failed result closes the screen as rejected, with m_fechada left false.
        reject();
    } catch (const db::DbError &e) {
        ui::critical(this, QStringLiteral("A conta não foi fechada; nada foi gravado.\n") + e.operatorMessage());
    } catch (const ui::ConversionError &e) {
        ui::critical(this, QStringLiteral("A conta não foi fechada; nada foi gravado.\n") + e.message());
    }
}

// Leaves without writing anything; fechada() stays false.
void TFormFecharConta::BitBtn1Click() { reject(); }

} // namespace stays
